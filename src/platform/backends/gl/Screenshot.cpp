/*
 * Reads a framebuffer's pixels back into memory and turns them into an opaque PNG with its top row
 * first; saving goes through the same read that callers can use alone.
 */
#include "platform/backends/gl/Screenshot.h"

#include <cstring>
#include <vector>

#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace cid {

void Screenshot::Read(const ScreenTarget& target, std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Rows come without padding, since the buffer holds exactly width * 4 bytes for each: under an
    // alignment of 8, a row of 3 pixels would take 16 bytes instead of 12 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

bool Screenshot::Save(const ScreenTarget& target, const std::filesystem::path& file) {
    const auto w = static_cast<std::size_t>(target.width), h = static_cast<std::size_t>(target.height);
    std::vector<std::uint8_t> pixels, rows(w * h * 4);
    Read(target, pixels);
    // GL gives the bottom row first, PNG wants the top row first. The picture is
    // opaque whatever alpha the cameras' backgrounds left.
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&rows[(h - 1 - y) * w * 4], &pixels[y * w * 4], w * 4);
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    if (!stbi_write_png(file.string().c_str(), target.width, target.height, 4, rows.data(), target.width * 4)) {
        Log::Errorf("cannot write the picture {}", file.string());
        return false;
    }
    return true;
}

}  // namespace cid
