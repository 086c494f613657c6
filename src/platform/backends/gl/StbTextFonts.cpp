/*
 * Turns each character into one glyph and gets its advance and picture from the atlas its font has
 * for the pixel size. Shape picks the face per character, and Picture must be called with the same
 * size to find the matching atlas. Both return storage that their next call overwrites.
 */
#include "platform/backends/gl/StbTextFonts.h"

#include "platform/backends/text/FontFiles.h"
#include "platform/backends/text/Utf8.h"
#include "platform/log/Log.h"
#include "platform/ui/TextFont.h"

namespace cid {

std::unique_ptr<TextFonts> MakeTextFonts() { return std::make_unique<StbTextFonts>(); }

void StbTextFonts::Load() {
    std::string error;
    if (auto path = FontFiles::Find(FontFile::Reading, error)) fonts_[0].Load(*path);
    else Log::Errorf("texts will not show: {}", error);
    // Without a title font, titleLoaded_ stays false and Shape sets titles in the reading font.
    if (auto path = FontFiles::Find(FontFile::Title, error)) titleLoaded_ = fonts_[1].Load(*path);
    else Log::Warningf("fonts: {}", error);
    if (auto path = FontFiles::Find(FontFile::Symbols, error)) fonts_[2].Load(*path);
    else Log::Warningf("fonts: {}", error);
}

const std::vector<ShapedGlyph>& StbTextFonts::Shape(TextFont font, std::string_view text, int pixels) {
    glyphs_.clear();
    const std::uint8_t main = font == TextFont::Title && titleLoaded_ ? 1 : 0;
    if (!fonts_[main].AtlasFor(pixels)) return glyphs_;
    for (std::size_t i = 0; i < text.size();) {
        ShapedGlyph g;
        g.cluster = static_cast<std::uint32_t>(i);
        // DecodeUtf8 moves i past the character, so skipping a carriage return below cannot stall
        // the loop.
        const char32_t c = DecodeUtf8(text, i);
        if (c == '\r') continue;
        g.glyph = c;
        // The symbols font steps in only when it has the character and the main font does not; a
        // character neither has stays with the main font.
        g.face = !fonts_[main].Has(c) && fonts_[2].Has(c) ? 2 : main;
        g.lineFeed = c == '\n';
        g.space = c == ' ';
        const FontAtlas* atlas = fonts_[g.face].AtlasFor(pixels);
        if (!g.lineFeed && atlas) g.advance = atlas->Glyph(c).advance;
        glyphs_.push_back(g);
    }
    return glyphs_;
}

const GlyphQuad* StbTextFonts::Picture(const ShapedGlyph& glyph, int pixels) {
    const FontAtlas* atlas = fonts_[glyph.face].AtlasFor(pixels);
    if (!atlas || glyph.lineFeed) return nullptr;
    const FontGlyph& g = atlas->Glyph(glyph.glyph);
    if (g.max.x <= g.min.x) return nullptr;  // blank, such as a space
    quad_ = {g.min, g.max, g.uvMin, g.uvMax, atlas->texture(), false};
    return &quad_;
}

void StbTextFonts::Trim() {
    for (Font& f : fonts_) f.Trim();
}

}  // namespace cid
