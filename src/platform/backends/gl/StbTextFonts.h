#pragma once
// The interface's fonts where the build has no FreeType and HarfBuzz: stb_truetype's
// letters baked per size, one glyph per character, no kerning and no emoji; the
// symbols the text fonts lack (the hearts) from DejaVu Sans.

#include <vector>

#include "platform/backends/gl/Font.h"
#include "platform/backends/gl/TextFonts.h"

namespace cid {

class StbTextFonts final : public TextFonts {
public:
    void Load() override;
    const std::vector<ShapedGlyph>& Shape(TextFont font, std::string_view text, int pixels) override;
    const GlyphQuad* Picture(const ShapedGlyph& glyph, int pixels) override;
    void Trim() override;

private:
    Font fonts_[3];  // reading, title, symbols
    bool titleLoaded_ = false;
    std::vector<ShapedGlyph> glyphs_;
    GlyphQuad quad_;
};

}  // namespace cid
