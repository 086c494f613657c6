#include "platform/video/VideoClips.h"

#include <string>

#include "platform/core/StaticState.h"
#include "platform/core/World.h"

namespace cid {
namespace {

StringMap<float>& Lengths() {
    static StringMap<float> lengths;
    return lengths;
}

const bool registered = StaticState::Register("VideoClips", [] { Lengths().clear(); });

}  // namespace

void VideoClips::Declare(std::string_view name, float length) {
    Lengths().insert_or_assign(std::string(name), length > 0 ? length : kDefaultLength);
}

float VideoClips::Length(std::string_view name) {
    auto it = Lengths().find(name);
    return it == Lengths().end() ? kDefaultLength : it->second;
}

}  // namespace cid
