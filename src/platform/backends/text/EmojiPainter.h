#pragma once
// Draws the emoji of pictures (icons made of an emoji and shapes) with the colour
// emoji font, which is opened the first time one is asked for. Where the build has no
// colour font renderer, or the font is not installed, no emoji is drawn.

#include <memory>
#include <string_view>

#include "platform/render/PictureRaster.h"

namespace cid {

class EmojiPainter {
public:
    EmojiPainter();
    ~EmojiPainter();
    EmojiPainter(const EmojiPainter&) = delete;
    EmojiPainter& operator=(const EmojiPainter&) = delete;

    // The emoji at `side` pixels to the em into `out`, trimmed to what it covers.
    bool Paint(std::string_view emoji, int side, PictureImage& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cid
