// Shaped glyphs placed in a box: lines break at the last space that fits or inside a
// word too long for the box, at line feeds, and the block sits where its anchor says;
// kerning and mark offsets move the glyphs they belong to.

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/text/TextLayout.h"

namespace cid::test {
namespace {

// One glyph per character, each 10 pixels wide; '|' a line feed.
std::vector<ShapedGlyph> Glyphs(std::string_view text) {
    std::vector<ShapedGlyph> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ShapedGlyph g;
        g.glyph = static_cast<unsigned char>(text[i]);
        g.cluster = static_cast<std::uint32_t>(i);
        g.lineFeed = text[i] == '|';
        g.space = text[i] == ' ';
        g.advance = g.lineFeed ? 0 : 10;
        out.push_back(g);
    }
    return out;
}

// The text of each line, from the placed glyphs' baselines.
std::vector<std::string> Lines(std::string_view text, const TextPlacement& placed) {
    std::vector<std::string> lines;
    float baseline = 1e9f;
    for (const PlacedGlyph& p : placed.glyphs) {
        if (p.pen.y != baseline) lines.emplace_back();
        baseline = p.pen.y;
        lines.back() += text[p.index];
    }
    return lines;
}

TEST(TextLayout, BreaksLinesWhereTheyOverflow) {
    struct Case {
        std::string_view text;
        float width;
        std::vector<std::string> lines;
    };
    const TextMetrics metrics = TextMetrics::For(20);
    for (const Case& c : {Case{"ab cd ef", 55, {"ab cd", "ef"}}, Case{"ab cd ef", 45, {"ab", "cd", "ef"}}, Case{"abcdefgh", 35, {"abc", "def", "gh"}},
                          Case{"ab|cd", 500, {"ab", "cd"}}, Case{"ab cd", 500, {"ab cd"}}}) {
        TextPlacement placed;
        PlaceText(Glyphs(c.text), metrics, 1.0f, {0, 0}, {c.width, 100}, TextAnchor::UpperLeft, placed);
        EXPECT_EQ(Lines(c.text, placed), c.lines) << c.text;
    }
}

TEST(TextLayout, AnchorsTheBlockAndAppliesGlyphOffsets) {
    std::vector<ShapedGlyph> glyphs = Glyphs("abcd");
    glyphs[1].advance = 6;           // kerned closer to the next
    glyphs[2].offset = {1.0f, 4.0f};  // a mark raised over its letter
    const TextMetrics metrics = TextMetrics::For(20);
    TextPlacement placed;
    // Scale 0.5: 20-pixel glyphs in a 10-unit line.
    PlaceText(glyphs, metrics, 0.5f, {0, 0}, {100, 50}, TextAnchor::MiddleCenter, placed);
    ASSERT_EQ(placed.glyphs.size(), 4u);
    const float width = (10 + 6 + 10 + 10) * 0.5f;
    const float baseline = 25 + 5 - metrics.ascent * 0.5f;
    EXPECT_FLOAT_EQ(placed.glyphs[0].pen.x, 50 - width / 2);
    EXPECT_FLOAT_EQ(placed.glyphs[0].pen.y, baseline);
    EXPECT_FLOAT_EQ(placed.glyphs[2].pen.x, 50 - width / 2 + 8 + 0.5f);
    EXPECT_FLOAT_EQ(placed.glyphs[2].pen.y, baseline + 2);
    EXPECT_FLOAT_EQ(placed.caret.x, 50 + width / 2);
}

}  // namespace
}  // namespace cid::test
