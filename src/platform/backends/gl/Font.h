#pragma once
// The interface font: a TrueType file read once, baked at each pixel size the
// interface asks for.

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <stb_truetype.h>

#include "platform/backends/gl/FontAtlas.h"

namespace cid {

class Font {
public:
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 160;

    // False (and logged) when the file is missing or not a font.
    bool Load(const std::filesystem::path& file);
    // The atlas for a pixel size, clamped to kMinPixels..kMaxPixels; nullptr when
    // the font did not load.
    const FontAtlas* AtlasFor(int pixelSize);
    // Whether the font has a glyph of its own for `c`.
    bool Has(char32_t c) const { return loaded_ && stbtt_FindGlyphIndex(&info_, static_cast<int>(c)) != 0; }
    // Between frames: drops the atlases when a resized window left too many sizes.
    void Trim();

private:
    static constexpr std::size_t kKeptSizes = 24;

    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    bool loaded_ = false;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace cid
