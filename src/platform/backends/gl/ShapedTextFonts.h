#pragma once
// The interface's fonts through FreeType and HarfBuzz: texts shaped once and kept
// while they are shown, glyphs drawn into the atlas the first time they are needed.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlyphAtlas.h"
#include "platform/backends/gl/TextFonts.h"
#include "platform/backends/text/GlyphBitmap.h"
#include "platform/backends/text/TextShaper.h"

namespace cid {

class ShapedTextFonts final : public TextFonts {
public:
    void Load() override;
    const std::vector<ShapedGlyph>& Shape(TextFont font, std::string_view text, int pixels) override;
    const GlyphQuad* Picture(const ShapedGlyph& glyph, int pixels) override;
    void Trim() override;

private:
    static constexpr std::size_t kKeptTexts = 1024;

    struct Shaped {
        std::string text;
        TextFont font;
        int pixels = 0;
        std::vector<ShapedGlyph> glyphs;
    };

    TextShaper shaper_;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, Shaped> shaped_;  // by a hash of text, font and size
    GlyphBitmap bitmap_;                                 // reused from glyph to glyph
};

}  // namespace cid
