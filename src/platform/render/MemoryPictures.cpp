/*
 * Keeps a table of pictures that publishers overwrite in place and viewers look up by name, each
 * stamped from one shared counter.
 */
#include "platform/render/MemoryPictures.h"

#include <algorithm>
#include <string>

#include "platform/core/StaticState.h"
#include "platform/core/StringMap.h"

namespace cid {
namespace {

StringMap<MemoryPicture>& Pictures() {
    static StringMap<MemoryPicture> pictures;
    return pictures;
}

// Kept apart from the table, so clearing the pictures does not restart the count and a republished
// name still gets a higher number.
std::uint64_t& Versions() {
    static std::uint64_t last = 0;
    return last;
}

const bool registered = StaticState::Register("MemoryPictures", [] { Pictures().clear(); });

}  // namespace

void MemoryPictures::Publish(std::string_view name, int width, int height, const std::uint8_t* rgba) {
    if (name.empty() || width <= 0 || height <= 0 || !rgba) return;
    auto it = Pictures().find(name);
    if (it == Pictures().end()) it = Pictures().emplace(std::string(name), MemoryPicture{}).first;
    MemoryPicture& p = it->second;
    // Widened before multiplying, since 40000 x 40000 x 4 would overflow an int.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    p.width = width;
    p.height = height;
    p.rgba.resize(bytes);
    std::copy(rgba, rgba + bytes, p.rgba.begin());
    p.version = ++Versions();
}

const MemoryPicture* MemoryPictures::Find(std::string_view name) {
    auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : &it->second;
}

}  // namespace cid
