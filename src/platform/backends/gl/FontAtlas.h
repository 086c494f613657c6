#pragma once
// One font baked at one pixel size into a texture: the Latin-1 letters (every
// Portuguese letter, capitals too) and the common typographic punctuation (dashes,
// curly quotes, ellipsis). Anything else shows as '?'.

#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/glm.hpp>

namespace cid {

struct FontGlyph {
    // Quad corners relative to the pen on the baseline, pixels, y up.
    glm::vec2 min{0.0f}, max{0.0f};
    // Texture coordinates of the quad's lower-left and upper-right corners.
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0;
};

class FontAtlas {
public:
    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // `pixelSize` is the line's height (TextMetrics).
    bool Bake(const unsigned char* fontData, int pixelSize);

    const FontGlyph& Glyph(char32_t c) const;
    GLuint texture() const { return texture_; }
    int pixelSize() const { return pixelSize_; }

private:
    struct Range {
        char32_t first;
        int count;
    };
    // Latin-1, punctuation, the arrows and the card suits (the minigames' arrows and
    // hearts).
    static constexpr Range kRanges[] = {{0x20, 0xE0}, {0x2010, 0x17}, {0x2190, 0x4}, {0x2660, 0x8}};

    std::vector<FontGlyph> glyphs_;  // the ranges one after the other
    GLuint texture_ = 0;
    int pixelSize_ = 0;
};

}  // namespace cid
