/*
 * Checks the status display: how totals are formatted, how awarded experience fills the level bar
 * step by step, and how change labels fade. An award's final experience is known at once, while
 * the bar climbs over later frames and raises the level at each wrap. Much of the testing
 * therefore interrupts a fill, by another award, a save, a scene change or a hidden canvas, and
 * checks that no step or level is lost. Fills and fades advance with frames, so a test must run
 * enough of them before it reads an end state.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/TextFadeOut.h"
#include "game/player/UIPlayerValues.h"
#include "game/save/SaveData.h"
#include "PlayerSceneFixture.h"

namespace cid::test {
namespace {

using Stats = PlayerManagerScript;

TEST(StatusDisplayFormatTest, TotalsGetALeadingZeroBelowTenAndTheSignComesFirst) {
    struct Case {
        int value;
        const char* shown;
    };
    // Shared by all cases, so a formatter that appended instead of replacing the text would fail
    // from the second case on.
    std::string out;
    // The zero depends on the magnitude, not the sign: -9 becomes "-09" and -10 stays as it is.
    // The smallest int is included because its magnitude doesn't fit in an int.
    for (const Case& c : std::vector<Case>{{0, "00"},
                                           {5, "05"},
                                           {9, "09"},
                                           {10, "10"},
                                           {150, "150"},
                                           {-5, "-05"},
                                           {-9, "-09"},
                                           {-10, "-10"},
                                           {std::numeric_limits<int>::max(), "2147483647"},
                                           {std::numeric_limits<int>::min(), "-2147483648"}}) {
        UIPlayerValues::FormatTotal(c.value, out);
        EXPECT_EQ(out, c.shown) << c.value;
    }
}

class StatusDisplayTest : public PlayerSceneTest {
protected:
    // The bar's values as they change until every fill is over.
    std::vector<int> WatchBar() {
        // Starts with the value already shown, then adds one entry per change, so the result reads
        // as the bar's path. Both bars are compared after every frame, not just at the end.
        std::vector<int> seen{bar()};
        for (int i = 0; i < 600; ++i) {
            Frames();
            if (bar() != seen.back()) seen.push_back(bar());
            EXPECT_EQ(bar("Bar Copy"), bar());
        }
        return seen;
    }
    // Experience counted until the bar shows `value`.
    void FillTo(int value) {
        // Works from an empty bar and with a value below its maximum; otherwise the bar would wrap
        // and end somewhere else.
        avatar().addXP(value);
        Settle();
        ASSERT_EQ(bar(), value);
    }
};

TEST_F(StatusDisplayTest, AnAwardClimbsAStepAtATimeAndRaisesTheLevelAtTheWrap) {
    EnterCity("Cidade");
    FillTo(8);
    avatar().addXP(5);
    EXPECT_EQ(Stats::GetExp(), 3);  // known at once, while the bar still climbs
    EXPECT_EQ(bar(), 9);            // the first step is shown inside the call
    // Five steps from 8: 9, 0, 1, 2, 3. A bar with a maximum of 10 goes from 9 straight to 0, so
    // 10 itself is never shown.
    EXPECT_EQ(WatchBar(), (std::vector<int>{9, 0, 1, 2, 3}));
    EXPECT_EQ(Stats::GetLevel(), 2);
    EXPECT_EQ(text("Level").text, "Nivel 2");
    EXPECT_EQ(Played("levelup"), 1u);
}

TEST_F(StatusDisplayTest, TheFillTakesThreeHundredthsOfASecondPerStep) {
    EnterCity("Cidade");
    avatar().addXP(4);
    const double start = world().time().time;
    while (bar() < 4) Frames();
    // The first of the four steps is shown inside the call, which leaves three waits. The bar can
    // only change on a frame, hence the tolerance of one frame.
    EXPECT_NEAR(world().time().time - start, 3 * UIPlayerValues::kFillStepSeconds, kFrame);
}

TEST_F(StatusDisplayTest, ALargeAwardWrapsMoreThanOnceAndSmallOnesChangeNothing) {
    EnterCity("Cidade");
    // 25 is two full bars of 10 plus 5, so the level goes from 1 to 3 and the returned experience
    // is 5.
    EXPECT_EQ(display().UpdateLevel(25), 5);
    Settle();
    EXPECT_EQ(Stats::GetLevel(), 3);
    EXPECT_EQ(bar(), 5);
    EXPECT_EQ(Played("levelup"), 2u);
    // Awards that aren't positive return the current experience and start no fill. The smallest
    // int is there because negating it would overflow.
    for (const int amount : {0, -4, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(display().UpdateLevel(amount), 5);
        Settle();
        EXPECT_EQ(bar(), 5);
        EXPECT_EQ(Stats::GetLevel(), 3);
    }
}

TEST_F(StatusDisplayTest, AnAwardDuringAFillJoinsItSoNoStepIsLost) {
    EnterCity("Cidade");
    FillTo(6);
    avatar().addXP(3);
    Frames(2);
    avatar().addXP(4);                // 6 + 3 + 4 = 13: one wrap, ends at 3
    EXPECT_EQ(Stats::GetExp(), 3);
    avatar().addXP(0);
    EXPECT_EQ(Stats::GetExp(), 3);  // the running fill's end, not the bar's value now
    const std::vector<int> seen = WatchBar();
    EXPECT_EQ(seen.back(), 3);
    // Each change must be a single step, with 9 followed by 0. A fill that restarted or jumped
    // when the second award joined would break the chain.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 10);
    EXPECT_EQ(Stats::GetLevel(), 2);
    EXPECT_EQ(Played("levelup"), 1u);
}

TEST_F(StatusDisplayTest, AFillCutShortByASceneChangeStillGivesItsLevels) {
    EnterCity("Cidade");
    avatar().addXP(25);
    Frames(5);
    EXPECT_EQ(Stats::GetLevel(), 1);
    EnterCity("Praça");
    // The two levels still owed are granted when the scene goes away: 1 + 2 = 3, with 5 experience
    // left for the new scene to show.
    EXPECT_EQ(Stats::GetLevel(), 3);
    EXPECT_EQ(Stats::GetExp(), 5);
    EXPECT_EQ(text("Level").text, "Nivel 3");
    // The new scene's refill climbs back to the experience without a wrap.
    EXPECT_EQ(WatchBar(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Stats::GetLevel(), 3);
    EXPECT_EQ(Played("levelup"), 0u);
}

// The autosave comes a tenth of a second after a quest step, while the bar still climbs
// through that step's experience: it must hold the level the player is about to reach.
TEST_F(StatusDisplayTest, ASaveDuringAFillHoldsTheLevelsTheBarStillOwes) {
    EnterCity("Cidade");
    avatar().addXP(25);
    Frames(6);
    ASSERT_EQ(Stats::GetLevel(), 1);
    SaveDataFile saved = SaveData::Gather(world());
    // The saved level is the current 1 plus the two wraps still to come, and the saved experience
    // is where the fill will end, not what the bar shows.
    EXPECT_EQ(saved.Level, 3);
    EXPECT_EQ(saved.XP, 5);
    Frames(20);  // past the first wrap, an award joins the fill: 5 + 10 more
    ASSERT_EQ(Stats::GetLevel(), 2);
    // Level 2 is reached, one wrap of the 25 is still owed and these ten steps add another: 2 + 1
    // + 1 = 4. A full bar's worth leaves the end at 5.
    avatar().addXP(10);
    saved = SaveData::Gather(world());
    EXPECT_EQ(saved.Level, 4);
    EXPECT_EQ(saved.XP, 5);
    Settle();
    EXPECT_EQ(Stats::GetLevel(), 4);
    EXPECT_EQ(SaveData::Gather(world()).Level, 4);
    // A hidden canvas counts the rest at once and owes nothing.
    avatar().addXP(7);
    // 5 + 7 = 12 wraps once, so hiding takes level 4 to 5 without a frame being run.
    world().Find("Main Canvas")->SetActive(false);
    EXPECT_EQ(Stats::GetLevel(), 5);
    EXPECT_EQ(SaveData::Gather(world()).Level, 5);
}

TEST_F(StatusDisplayTest, AHiddenCanvasFinishesItsFillAtOnce) {
    EnterCity("Cidade");
    GameObject& canvas = *world().Find("Main Canvas");
    const Slider& shown = *world().Find("Bar")->GetComponent<Slider>();
    avatar().addXP(12);
    canvas.SetActive(false);
    EXPECT_EQ(Stats::GetLevel(), 2);
    EXPECT_EQ(shown.value(), 2);
    // The bar stands at 2, so 2 + 9 = 11 wraps once more and leaves 1.
    avatar().addXP(9);  // counted at once while hidden
    EXPECT_EQ(Stats::GetLevel(), 3);
    EXPECT_EQ(Stats::GetExp(), 1);
    EXPECT_EQ(shown.value(), 1);
    // Showing the canvas again must not replay the steps counted while it was hidden: level and
    // bar stay as they were.
    canvas.SetActive(true);
    Settle();
    EXPECT_EQ(bar(), 1);
    EXPECT_EQ(Stats::GetLevel(), 3);
}

TEST_F(StatusDisplayTest, TheSceneStartRefillNeverRaisesTheLevel) {
    // Twenty steps per level let the experience reach 15 without a wrap, more than the next
    // scene's bar can hold.
    EnterCity("Cidade", "20");
    FillTo(15);
    EnterCity("Casa", "10");  // a shorter bar than the experience
    Settle();
    // The refill stops at 9, the highest value a ten-step bar shows, while the stored experience
    // remains 15 until the next award.
    EXPECT_EQ(bar(), 9);
    EXPECT_EQ(Stats::GetLevel(), 1);
    EXPECT_EQ(Stats::GetExp(), 15);
    // 9 + 1 wraps to 0 and gives a level. Counting on from the stored 15 would have left 6
    // instead.
    avatar().addXP(1);  // counts on from what the bar shows
    Settle();
    EXPECT_EQ(Stats::GetLevel(), 2);
    EXPECT_EQ(Stats::GetExp(), 0);
}

TEST_F(StatusDisplayTest, ABarMaximumBelowOneCountsAsOneStepPerLevel) {
    EnterCity("Cidade", "0");
    // Each of the three steps fills a whole level, so the level goes from 1 to 4 and nothing
    // remains.
    EXPECT_EQ(display().UpdateLevel(3), 0);
    Settle();
    EXPECT_EQ(Stats::GetLevel(), 4);
    EXPECT_EQ(text("Level").text, "Nivel 4");
}

class ChangeLabelTest : public StatusDisplayTest {
protected:
    Text& label() { return text("Score Label"); }
    // Frames until the label is hidden again.
    int FramesShown() {
        int frames = 0;
        // The limit ends the loop if the label never hides, so a broken fade fails the test
        // instead of hanging it.
        while (label().enabled() && frames < 1000) {
            Frames();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ChangeLabelTest, ALabelFadesInFortyFiveFramesThenHidesWithItsColourBack) {
    EnterCity("Cidade");
    const Color full(1, 0.8f, 0, 1);
    avatar().ChangeScore(5);
    EXPECT_TRUE(label().enabled());
    EXPECT_EQ(Played("coin"), 1u);
    // If every step keeps 0.95 of the alpha, the step inside the call plus 44 frames give 0.95 to
    // the power of 45, about 0.099. That is just under 0.1, and the next frame hides the label.
    Frames(44);
    EXPECT_LE(label().color.a, 0.1f);
    EXPECT_GT(label().color.a, 0.09f);
    EXPECT_TRUE(label().enabled());
    Frames();
    EXPECT_FALSE(label().enabled());
    EXPECT_EQ(label().color, full);
}

TEST_F(ChangeLabelTest, AChangeDuringAFadeStartsTheOneFadeAgainFromFullColour) {
    EnterCity("Cidade");
    avatar().ChangeScore(5);
    Frames(30);
    avatar().ChangeScore(9);
    EXPECT_EQ(label().text, "+4");
    // The value is 0.95 and not 1 because the new fade takes its first step inside the call. It
    // then lasts the full 45 frames rather than the 15 the first fade had left.
    EXPECT_FLOAT_EQ(label().color.a, 0.95f);
    EXPECT_EQ(FramesShown(), 45);
    EXPECT_EQ(label().color.a, 1.0f);
    EXPECT_EQ(Played("coin"), 2u);
}

TEST_F(ChangeLabelTest, AFadeRateOfZeroOrLessEndsAtOnce) {
    EnterCity("Cidade");
    // NaN compares false with everything, so a plain test for zero or less would let it through
    // and the label might never hide.
    for (const float rate : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        world().Find("Score Label")->GetComponent<TextFadeOut>()->fadeOutRate = rate;
        // Adding one makes each pass a real change, so the coin sounds even though the label is
        // hidden again before the call returns.
        avatar().ChangeScore(Stats::GetScore() + 1);
        EXPECT_FALSE(label().enabled()) << rate;
        EXPECT_EQ(label().color.a, 1.0f);
    }
    EXPECT_EQ(Played("coin"), 3u);
}

TEST_F(ChangeLabelTest, ALabelWhoseCanvasIsHiddenMidFadeComesBackHidden) {
    EnterCity("Cidade");
    GameObject& canvas = *world().Find("Main Canvas");
    avatar().ChangeScore(5);
    Frames(10);
    canvas.SetActive(false);
    // No frame runs between hiding and showing, so the label must be reset by the switch itself,
    // not by a later fade step.
    canvas.SetActive(true);
    EXPECT_FALSE(label().enabled());
    EXPECT_EQ(label().color.a, 1.0f);
}

}  // namespace
}  // namespace cid::test
