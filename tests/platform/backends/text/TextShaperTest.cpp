// The interface's fonts, shaped and drawn without a display: kerning pulls letter pairs
// together, an accent written after its letter sits on it, every
// Portuguese letter has its glyph in both fonts, emoji come from the colour font in
// colour, and the symbols the game writes keep the text's ink.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/text/TextMetrics.h"
#include "platform/backends/text/TextShaper.h"
#include "platform/io/ScratchDir.h"
#include "platform/ui/TextFont.h"

namespace cid::test {
namespace {

// The height of a line, not the em: Shape takes it as it is, while rendering a glyph needs
// TextMetrics::EmFor to turn it into the em size.
constexpr float kLine = 40;  // pixels

// One shaper serves the whole suite: it is loaded before the first test and deleted after the
// last, so a test must leave it as it found it.
class TextShaperTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        shaper_ = new TextShaper;
        std::string error;
        // The tests need every font, which the build's package list installs.
        ASSERT_TRUE(shaper_->Load(error)) << error;
        // Success alone is not enough; Load must have left no message either.
        ASSERT_TRUE(error.empty()) << error;
    }
    static void TearDownTestSuite() {
        delete shaper_;
        shaper_ = nullptr;
    }

    std::vector<ShapedGlyph> Shape(std::string_view text, TextFont font = TextFont::Reading) {
        std::vector<ShapedGlyph> out;
        shaper_->Shape(font, text, kLine, out);
        return out;
    }
    // The sum of the advances, which is where kerning shows; mark offsets do not count towards it.
    float Width(std::string_view text, TextFont font = TextFont::Reading) {
        float w = 0;
        for (const ShapedGlyph& g : Shape(text, font)) w += g.advance;
        return w;
    }

    static TextShaper* shaper_;
};

TextShaper* TextShaperTest::shaper_ = nullptr;

// The reading font (drawn for children learning to read) sets its letters without
// kerning pairs; the title font has them.
TEST_F(TextShaperTest, KerningPairsAreNarrowerThanTheirLettersApart) {
    for (std::string_view pair : {"AV", "Te", "Vo"}) {
        // A letter shaped alone has no neighbour to be kerned with, so this sum is the unkerned
        // width. The pair must be more than half a pixel narrower, which a tiny rounding
        // difference would not reach.
        const float apart = Width(pair.substr(0, 1), TextFont::Title) + Width(pair.substr(1, 1), TextFont::Title);
        EXPECT_LT(Width(pair, TextFont::Title), apart - 0.5f) << pair;
    }
}

TEST_F(TextShaperTest, AccentsWrittenAfterTheirLetterSitOnIt) {
    // With an accented letter in the font: that letter.
    const std::vector<ShapedGlyph> composed = Shape("\u00E9");
    // Two code points, e and a combining acute, must come out as one glyph, the same as the
    // ready-made letter gives.
    const std::vector<ShapedGlyph> decomposed = Shape("e\u0301");
    ASSERT_EQ(composed.size(), 1u);
    ASSERT_EQ(decomposed.size(), 1u);
    EXPECT_EQ(decomposed[0].glyph, composed[0].glyph);
    // Without one: the accent takes no room of its own and is placed over its letter.
    const std::vector<ShapedGlyph> marked = Shape("x\u0303");
    // Unicode has no ready-made x with a tilde, so the mark stays a glyph of its own.
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[1].face, TextShaper::kReading);
    EXPECT_EQ(marked[1].advance, 0.0f);
    GlyphBitmap tilde;
    ASSERT_TRUE(shaper_->face(marked[1].face)->Render(marked[1].glyph, TextMetrics::EmFor(kLine), tilde));
    // The middle of the tilde's ink, measured from where the x starts: past the x's advance, moved
    // by the mark's offset and the bitmap's left edge, then half its width. It has to fall in the
    // middle half of the letter.
    const float middle = marked[0].advance + marked[1].offset.x + static_cast<float>(tilde.left) +
                         static_cast<float>(tilde.width) / 2;
    EXPECT_GT(middle, 0.25f * marked[0].advance);
    EXPECT_LT(middle, 0.75f * marked[0].advance);
    // top - height is the lower edge of the ink above the baseline; with the offset it must be
    // over 0.3 * 40 = 12 pixels up.
    EXPECT_GT(marked[1].offset.y + static_cast<float>(tilde.top - tilde.height), 0.3f * kLine);
}

TEST_F(TextShaperTest, EveryPortugueseLetterHasItsGlyphInBothFonts) {
    const std::string letters = "ãõçáéíóúâêôàüÃÕÇÁÉÍÓÚÂÊÔÀÜ";
    // The same letters without accents, in the same order, so that index i matches in both
    // strings. These take one byte each and the accented ones two, which is why the glyph count is
    // compared with this string's size.
    const std::string plain = "aocaeiouaeoauAOCAEIOUAEOAU";
    for (TextFont font : {TextFont::Reading, TextFont::Title}) {
        const std::uint8_t main = font == TextFont::Title ? TextShaper::kTitle : TextShaper::kReading;
        const std::vector<ShapedGlyph> glyphs = Shape(letters, font);
        const std::vector<ShapedGlyph> bases = Shape(plain, font);
        ASSERT_EQ(glyphs.size(), plain.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const ShapedGlyph& g = glyphs[i];
            // Glyph 0 is what a font gives for a character it does not have.
            EXPECT_NE(g.glyph, 0u) << "no glyph at byte " << g.cluster;
            // A shaper that dropped the accent would still give a valid glyph, so it is also
            // compared with the bare letter's.
            EXPECT_NE(g.glyph, bases[i].glyph) << "drawn as a plain " << plain[i];
            // Guards against a letter being borrowed from another font, where it would look out of
            // place among its neighbours.
            EXPECT_EQ(g.face, main) << "byte " << g.cluster;
            GlyphBitmap bitmap;
            EXPECT_TRUE(shaper_->face(g.face)->Render(g.glyph, TextMetrics::EmFor(kLine), bitmap));
            EXPECT_FALSE(bitmap.colour);
        }
    }
}

TEST_F(TextShaperTest, EmojiComeInColourAtTheTextsSize) {
    // The game's pictures in words: coins, a heart, a star, the camera, a speech
    // balloon, a door and play.
    for (std::string_view emoji : {"\U0001FA99", "\u2764\uFE0F", "\u2B50", "\U0001F4F7", "\U0001F4AC", "\U0001F6AA",
                                   "\u25B6\uFE0F"}) {
        const std::string text = "Moedas " + std::string(emoji);
        const std::vector<ShapedGlyph> glyphs = Shape(text);
        // At least eight, not exactly eight: some of the pictures carry a variation selector after
        // them, and the test leaves open whether that adds a glyph.
        ASSERT_GE(glyphs.size(), 8u) << emoji;
        EXPECT_EQ(glyphs.front().face, TextShaper::kReading) << emoji;
        // "Moedas " is seven one-byte characters, so the picture is glyph 7 and its cluster, a
        // byte offset, is 7 too.
        const ShapedGlyph& picture = glyphs[7];
        EXPECT_EQ(picture.face, TextShaper::kEmoji) << emoji;
        EXPECT_EQ(picture.cluster, 7u) << emoji;
        EXPECT_GT(picture.advance, 0.5f * TextMetrics::EmFor(kLine)) << emoji;

        GlyphBitmap bitmap;
        ASSERT_TRUE(shaper_->face(picture.face)->Render(picture.glyph, TextMetrics::EmFor(kLine), bitmap)) << emoji;
        EXPECT_TRUE(bitmap.colour);
        // Pictures need not fill the em exactly; up to 35 percent either way is accepted.
        EXPECT_NEAR(bitmap.height, TextMetrics::EmFor(kLine), TextMetrics::EmFor(kLine) * 0.35f) << emoji;
        bool coloured = false;
        // Four bytes a pixel. Only pixels that are more than half opaque count, and one whose red,
        // green and blue differ is enough to prove colour.
        for (std::size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4)
            coloured |= bitmap.rgba[i + 3] > 128 &&
                        (bitmap.rgba[i] != bitmap.rgba[i + 1] || bitmap.rgba[i + 1] != bitmap.rgba[i + 2]);
        EXPECT_TRUE(coloured) << emoji << " is drawn in grey";
    }
}

TEST_F(TextShaperTest, SymbolsKeepTheTextsInkUnlessAskedForAsEmoji) {
    struct Case {
        std::string_view text;
        std::uint8_t face;
    };
    // The heavy heart is sent to the colour font by the U+FE0F after it. The star needs no
    // selector, since Unicode shows it as an emoji by default, while the plain hearts stay in the
    // symbol font and the arrow in the reading font.
    for (const Case& c : {Case{"\u2665", TextShaper::kSymbols}, Case{"\u2661", TextShaper::kSymbols},
                          Case{"\u2190", TextShaper::kReading}, Case{"\u2764\uFE0F", TextShaper::kEmoji},
                          Case{"\u2B50", TextShaper::kEmoji}}) {
        const std::vector<ShapedGlyph> glyphs = Shape(c.text);
        ASSERT_FALSE(glyphs.empty()) << c.text;
        EXPECT_EQ(glyphs[0].face, c.face) << c.text;
        EXPECT_NE(glyphs[0].glyph, 0u) << c.text;
    }
}

TEST_F(TextShaperTest, LineFeedsAndSpacesAreMarkedForTheLayout) {
    const std::vector<ShapedGlyph> glyphs = Shape("a b\r\nc");
    // Six bytes give five glyphs: the carriage return and the line feed become one break, so the c
    // is glyph 4 but still has byte offset 5.
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_TRUE(glyphs[1].space);
    EXPECT_TRUE(glyphs[3].lineFeed);
    // A break takes no width, so it cannot push its own line over the edge.
    EXPECT_EQ(glyphs[3].advance, 0.0f);
    EXPECT_EQ(glyphs[4].cluster, 5u);
    for (std::size_t i : {0u, 2u, 4u}) EXPECT_FALSE(glyphs[i].space || glyphs[i].lineFeed);
}

TEST(FontFace, AFileThatIsNoFontIsRefusedWithItsName) {
    const ScratchDir scratch;
    const std::filesystem::path dir = scratch.Path();
    std::ofstream(dir / "texto.ttf") << "isto não é uma fonte";
    struct Case {
        std::filesystem::path file;
        std::string_view why;
    };
    // The first file exists but holds plain text, the second was never written. Each must give a
    // null face and a message with both the path and its own reason.
    for (const Case& c : {Case{dir / "texto.ttf", "not a font"}, Case{dir / "nenhum.ttf", "cannot be read"}}) {
        std::string error;
        EXPECT_EQ(FontFace::Open(c.file, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace cid::test
