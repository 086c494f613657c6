#pragma once
// One font file, read once: FreeType draws its glyphs, HarfBuzz shapes text with it
// (kerning, accents put together, ligatures). Bitmap colour fonts (the emoji) are
// drawn from their one size of pictures, scaled down to the size asked for.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/text/GlyphBitmap.h"
#include "platform/backends/text/ShapedGlyph.h"

namespace cid {

class FontFace {
public:
    // nullptr, with `error` saying why, when the file cannot be read or is no font.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Covers(char32_t c) const;
    bool colour() const;
    // Shapes text[begin, end) (the rest of the text is its context) at `em` pixels to
    // the em, appending glyphs marked with `face`; clusters count from the text's start.
    void Shape(std::string_view text, std::size_t begin, std::size_t end, float em, std::uint8_t face,
               std::vector<ShapedGlyph>& out);
    // False for a glyph with no picture (a space) or one the font cannot draw.
    bool Render(std::uint32_t glyph, float em, GlyphBitmap& out);

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cid
