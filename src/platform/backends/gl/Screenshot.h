#pragma once
// Writes what a framebuffer holds to a PNG file.

#include <filesystem>

#include "platform/backends/gl/SceneRenderer.h"

namespace cid {

class Screenshot {
public:
    // False (and logged) when the file cannot be written.
    static bool Save(const ScreenTarget& target, const std::filesystem::path& file);
};

}  // namespace cid
