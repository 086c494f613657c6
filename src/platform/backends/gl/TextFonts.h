#pragma once
// The interface's fonts as the renderer sees them: a text shaped into glyphs at a
// pixel size, and each glyph's picture in a texture. Built on FreeType and HarfBuzz
// where the build has them (shaping, kerning, colour emoji), on stb_truetype's letters
// otherwise; CMake chooses, and MakeTextFonts makes the one built.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/backends/text/ShapedGlyph.h"

namespace cid {

enum class TextFont;

struct GlyphQuad {
    // Corners relative to the pen on the baseline, pixels, y up.
    glm::vec2 min{0.0f}, max{0.0f};
    // Texture coordinates of the lower-left and upper-right corners.
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    GLuint texture = 0;
    bool colour = false;  // its own colours, not the text's
};

class TextFonts {
public:
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 160;

    virtual ~TextFonts() = default;
    // Reads the font files; a missing one is logged with what to install, and leaves
    // texts out (or in the reading font) but the game playable.
    virtual void Load() = 0;
    // The glyphs of `text` at a line height of `pixels`, valid until the next call.
    virtual const std::vector<ShapedGlyph>& Shape(TextFont font, std::string_view text, int pixels) = 0;
    // The glyph's picture at that size; nullptr for one with none (a space).
    virtual const GlyphQuad* Picture(const ShapedGlyph& glyph, int pixels) = 0;
    // Between frames: lets go of what a resized window or many texts left behind.
    virtual void Trim() = 0;
};

std::unique_ptr<TextFonts> MakeTextFonts();

}  // namespace cid
