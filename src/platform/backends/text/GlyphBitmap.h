#pragma once
// A glyph drawn into pixels, ready for an atlas: straight-alpha RGBA rows from the top,
// white with coverage as alpha for a letter, its own colours for an emoji.

#include <cstdint>
#include <vector>

namespace cid {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // the picture's upper-left corner from the pen, pixels, y up
    bool colour = false;
    std::vector<std::uint8_t> rgba;
};

}  // namespace cid
