/*
 * Checks how Subtitles::Make cuts a narration into timed captions. Joined again with single
 * spaces, the captions must give back the whole text, keep within the letter limit and follow one
 * another in time without a gap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/videos/Subtitles.h"

namespace cid {
namespace {

std::size_t Letters(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: "é" takes two bytes but adds one.
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(SubtitlesTest, ANarrationIsCutIntoShortCaptionsThatShareItsTime) {
    const std::string say =
        "Cento e noventa e dois é o SAMU, a ambulância. Ligue quando alguém estiver muito doente, desmaiado, ou "
        "muito machucado, e diga o endereço com calma, devagar, para a equipe chegar depressa até você.";
    const std::vector<Caption> captions = Subtitles::Make(say, 2.0, 9.0);
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions.front().text, "Cento e noventa e dois é o SAMU, a ambulância.") << "a sentence first";
    std::string joined;
    double at = 2.0;
    for (const Caption& c : captions) {
        EXPECT_LE(Letters(c.text), Subtitles::kMaxLetters) << c.text;
        // Each caption starts exactly where the one before it ended.
        EXPECT_DOUBLE_EQ(c.start, at);
        EXPECT_GT(c.end, c.start);
        at = c.end;
        joined += (joined.empty() ? "" : " ") + c.text;
    }
    // The last argument of Make is a length, not an end time: 2.0 + 9.0 = 11.0.
    EXPECT_NEAR(at, 11.0, 1e-9);
    EXPECT_EQ(joined, say) << "nothing lost or repeated";
}

TEST(SubtitlesTest, ShortAndEmptyNarrations) {
    const std::vector<Caption> one = Subtitles::Make("  Até a próxima!  ", 0, 1.5);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, "Até a próxima!");
    EXPECT_DOUBLE_EQ(one[0].end, 1.5);
    EXPECT_TRUE(Subtitles::Make("", 0, 0).empty());
    const std::string word(120, 'a');
    ASSERT_EQ(Subtitles::Make(word, 0, 1).size(), 1u) << "a word longer than a caption is shown whole";
}

}  // namespace
}  // namespace cid
