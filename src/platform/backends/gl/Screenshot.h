#pragma once
// Writes what a framebuffer holds to a PNG file.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/backends/gl/SceneRenderer.h"

namespace cid {

class Screenshot {
public:
    // False (and logged) when the file cannot be written.
    static bool Save(const ScreenTarget& target, const std::filesystem::path& file);
    // The framebuffer's RGBA pixels, bottom row first, into `rgba` (resized to fit).
    static void Read(const ScreenTarget& target, std::vector<std::uint8_t>& rgba);
};

}  // namespace cid
