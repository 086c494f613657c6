#pragma once
// Draws a picture's layers into pixels, in order, each over what is under it, with
// edges smoothed over a pixel. Emoji come from the caller (the colour emoji font is
// the front end's); an emoji it cannot draw is left out.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/render/Picture.h"

namespace cid {

// Straight-alpha RGBA, rows from the top.
struct PictureImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The emoji drawn about `side` pixels to the em into `out`; false when it cannot be.
using EmojiPaint = std::function<bool(std::string_view emoji, int side, PictureImage& out)>;

class PictureRaster {
public:
    static PictureImage Draw(const Picture& picture, const EmojiPaint& emoji);
};

}  // namespace cid
