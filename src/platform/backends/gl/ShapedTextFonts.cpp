/*
 * Shapes texts and hands out glyph pictures, each made once and then kept. Shape stores its glyphs
 * under a hash of text, font and size; Picture takes one of those glyphs, at the same pixel size,
 * and draws it into the atlas when it is first needed. Trim may drop what both stores hold, so
 * references from Shape must not be kept across it.
 */
#include "platform/backends/gl/ShapedTextFonts.h"

#include <functional>

#include "platform/backends/text/TextMetrics.h"
#include "platform/log/Log.h"
#include "platform/ui/TextFont.h"

namespace cid {

std::unique_ptr<TextFonts> MakeTextFonts() { return std::make_unique<ShapedTextFonts>(); }

void ShapedTextFonts::Load() {
    std::string error;
    const bool loaded = shaper_.Load(error);
    if (!loaded) Log::Errorf("texts will not show: {}", error);
    else if (!error.empty()) Log::Warningf("fonts: {}", error);
}

const std::vector<ShapedGlyph>& ShapedTextFonts::Shape(TextFont font, std::string_view text, int pixels) {
    const std::uint64_t key = std::hash<std::string_view>{}(text) * 31 + static_cast<std::uint64_t>(font) * 1000003 +
                              static_cast<std::uint64_t>(pixels);
    Shaped& s = shaped_[key];
    // The key is only a hash, so the entry's own text, font and size decide. A fresh entry has
    // size 0 and a colliding one differs somewhere; either is shaped again in place.
    if (s.pixels != pixels || s.font != font || s.text != text) {
        s.text.assign(text);
        s.font = font;
        s.pixels = pixels;
        shaper_.Shape(font, text, static_cast<float>(pixels), s.glyphs);
    }
    return s.glyphs;
}

const GlyphQuad* ShapedTextFonts::Picture(const ShapedGlyph& glyph, int pixels) {
    if (glyph.lineFeed) return nullptr;
    const std::uint64_t key = (static_cast<std::uint64_t>(glyph.face) << 56) |
                              (static_cast<std::uint64_t>(pixels) << 32) | glyph.glyph;
    const GlyphQuad* q = atlas_.Find(key);
    if (!q) {
        FontFace* face = shaper_.face(glyph.face);
        const bool drawn = face && face->Render(glyph.glyph, TextMetrics::EmFor(static_cast<float>(pixels)), bitmap_);
        // A glyph that cannot be drawn is still entered under its key, as a blank.
        q = drawn ? &atlas_.Put(key, bitmap_) : &atlas_.PutBlank(key);
    }
    return q->texture ? q : nullptr;
}

void ShapedTextFonts::Trim() {
    atlas_.Trim();
    if (shaped_.size() > kKeptTexts) shaped_.clear();
}

}  // namespace cid
