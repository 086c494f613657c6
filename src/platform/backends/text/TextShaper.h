#pragma once
// Shapes the interface's texts with its fonts: each text in its main font (the
// reading or the title font), the characters that font lacks in the fonts behind it
// (symbols, then the emoji in colour). Sizes are line heights (TextMetrics).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/text/FontFace.h"
#include "platform/backends/text/ShapedGlyph.h"

namespace cid {

enum class TextFont;

class TextShaper {
public:
    static constexpr std::uint8_t kReading = 0, kTitle = 1, kSymbols = 2, kEmoji = 3;
    static constexpr std::size_t kFaces = 4;
    // Finds and opens every font (FontFiles); false, with `error` naming each missing
    // one, when the reading font is missing. A missing title font falls back to the
    // reading font, a missing symbol or emoji font leaves those characters as boxes.
    bool Load(std::string& error);
    // For tests: the faces given (any may be nullptr but the reading font).
    void Use(std::array<std::unique_ptr<FontFace>, kFaces> faces);

    bool loaded() const { return faces_[kReading] != nullptr; }
    FontFace* face(std::uint8_t i) { return faces_[i].get(); }

    // The text's glyphs at a line height in pixels, line feeds kept as markers and
    // carriage returns dropped. `out` is cleared first.
    void Shape(TextFont font, std::string_view text, float lineHeight, std::vector<ShapedGlyph>& out);

private:
    std::uint8_t FaceFor(std::uint8_t main, char32_t c, char32_t next) const;

    std::array<std::unique_ptr<FontFace>, kFaces> faces_;
};

}  // namespace cid
