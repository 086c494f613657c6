/*
 * Turns an emoji string into one RGBA image: the text is shaped into glyphs, the drawable ones are
 * rendered, and their pixels are copied into the smallest box that holds them. The font is looked
 * up at the first Paint and the outcome is kept, good or bad. The glyph list and bitmap are
 * scratch storage reused between calls, so two Paint calls on one painter must not overlap.
 */
#include "platform/backends/text/EmojiPainter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backends/text/FontFace.h"
#include "platform/backends/text/FontFiles.h"
#include "platform/log/Log.h"

namespace cid {

struct EmojiPainter::Impl {
    std::unique_ptr<FontFace> face;
    bool opened = false;
    std::vector<ShapedGlyph> glyphs;
    GlyphBitmap bitmap;

    FontFace* Face() {
        if (opened) return face.get();
        // Set before the attempt, so a missing font is searched for and warned about once, not at
        // each picture.
        opened = true;
        std::string error;
        if (const auto file = FontFiles::Find(FontFile::Emoji, error)) face = FontFace::Open(*file, error);
        if (!face) Log::Warningf("pictures are drawn without their emoji: {}", error);
        return face.get();
    }
};

EmojiPainter::EmojiPainter() : impl_(std::make_unique<Impl>()) {}
EmojiPainter::~EmojiPainter() = default;

bool EmojiPainter::Paint(std::string_view emoji, int side, PictureImage& out) {
    FontFace* face = impl_->Face();
    if (!face || side <= 0) return false;
    const auto em = static_cast<float>(side);
    impl_->glyphs.clear();
    face->Shape(emoji, 0, emoji.size(), em, 0, impl_->glyphs);
    // Each glyph's picture where the pen puts it (y down from the baseline), then
    // all of them in the box they cover.
    struct Placed {
        GlyphBitmap bitmap;
        int x = 0, y = 0;
    };
    std::vector<Placed> placed;
    float pen = 0;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const ShapedGlyph& g : impl_->glyphs) {
        if (face->Render(g.glyph, em, impl_->bitmap)) {
            // Offsets and top count y up while the image counts it down, hence the signs: offset 0
            // with top 20 puts the first row at y = -20.
            Placed p{impl_->bitmap, static_cast<int>(std::lround(pen + g.offset.x)) + impl_->bitmap.left,
                     static_cast<int>(std::lround(-g.offset.y)) - impl_->bitmap.top};
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x + p.bitmap.width);
            y1 = std::max(y1, p.y + p.bitmap.height);
            placed.push_back(std::move(p));
        }
        pen += g.advance;
    }
    // With nothing drawn the box still holds its INT_MAX and INT_MIN start values, so `out` is
    // left untouched.
    if (placed.empty()) return false;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    for (const Placed& p : placed)
        for (int y = 0; y < p.bitmap.height; ++y)
            for (int x = 0; x < p.bitmap.width; ++x) {
                const std::uint8_t* from = &p.bitmap.rgba[static_cast<std::size_t>((y * p.bitmap.width + x) * 4)];
                // Clear pixels are skipped so that a glyph's empty margin cannot erase an earlier
                // glyph where their boxes overlap.
                if (from[3] == 0) continue;
                std::uint8_t* to =
                    &out.rgba[static_cast<std::size_t>(((p.y - y0 + y) * out.width + (p.x - x0 + x)) * 4)];
                std::copy(from, from + 4, to);
            }
    return true;
}

}  // namespace cid
