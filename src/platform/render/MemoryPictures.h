#pragma once
// Pictures made in memory while the game runs (a video's frames), by name: the last
// one published under a name is what a raw image or a mesh naming it shows. Main
// thread only; a published picture stays until another replaces it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace cid {

struct MemoryPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom first, as textures run
    std::uint64_t version = 0;       // grows with every publication
};

class MemoryPictures {
public:
    // Copies width x height RGBA pixels, rows bottom first. The buffer of a name is
    // reused, so publishing a stream of frames of one size allocates nothing.
    static void Publish(std::string_view name, int width, int height, const std::uint8_t* rgba);
    static const MemoryPicture* Find(std::string_view name);
};

}  // namespace cid
