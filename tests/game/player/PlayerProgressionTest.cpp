/*
 * Checks the player's score, money, experience, level and name, from the static totals up to what
 * a scene shows of them. The first tests need no scene and cover saturation, number conversion and
 * name filtering. The others load a small city, where the avatar copies the statics into the
 * dialogue variables and the status display, and where Lua functions award through that avatar.
 * The statics outlive a scene change, so values set before a city is entered must appear in its
 * first frame.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerSceneFixture.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "platform/core/StaticState.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/OverrideActorName.h"
#include "platform/scene/SceneManager.h"

namespace cid::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

using Stats = PlayerManagerScript;

TEST(PlayerStatsTest, AFreshProcessStartsAtLevelOneWithNothingAndAMaleAvatarNamedPlayer) {
    EXPECT_EQ(Stats::GetLevel(), 1);
    EXPECT_EQ(Stats::GetScore(), 0);
    EXPECT_EQ(Stats::GetMoney(), 0);
    EXPECT_EQ(Stats::GetExp(), 0);
    EXPECT_EQ(Stats::GetName(), "Player");
    EXPECT_TRUE(Stats::isMale);
}

TEST(PlayerStatsTest, StaticChangesSaturateAtTheIntLimitsInsteadOfWrapping) {
    struct Case {
        int start, amount, expected;
    };
    // Only sums outside the int range are clamped. The largest plus the smallest int is -1, which
    // fits and is kept, while kMin + 1 - 5 would fall below the range and stops at kMin.
    for (const Case& c : std::vector<Case>{{5, 15, 20}, {10, -30, -20}, {kMax - 1, 5, kMax}, {kMin + 1, -5, kMin},
                                           {kMax, kMin, -1}, {kMin, kMin, kMin}, {kMax, kMax, kMax}}) {
        // Every case starts again from zero, so the first change brings both totals to c.start and
        // the second applies the amount under test.
        StaticState::ResetAll();
        Stats::ChangeScoreStatic(c.start);
        Stats::ChangeMoneyStatic(c.start);
        Stats::ChangeScoreStatic(c.amount);
        Stats::ChangeMoneyStatic(c.amount);
        EXPECT_EQ(Stats::GetScore(), c.expected) << c.start << " + " << c.amount;
        EXPECT_EQ(Stats::GetMoney(), c.expected) << c.start << " + " << c.amount;
    }
    // The level is 1 after the reset, so adding the largest 64-bit value would overflow even a
    // 64-bit sum. The result must still be the int maximum, and one more level leaves it there.
    EXPECT_EQ(Stats::AddLevels(std::numeric_limits<std::int64_t>::max()), kMax);
    EXPECT_EQ(Stats::AddLevels(1), kMax);
}

TEST(PlayerStatsTest, ScriptNumbersTruncateTowardZeroAndClampOutsideTheIntRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        int out;
    };
    // The fraction is dropped before the range matters: 2147483647.9 becomes kMax by truncation,
    // while 2147483648.0 is the first value above the range and is clamped. NaN has no nearest
    // integer and gives 0.
    for (const Case& c : std::vector<Case>{{2.9, 2}, {-1.5, -1}, {-0.9, 0}, {nan, 0}, {inf, kMax}, {-inf, kMin},
                                           {1e300, kMax}, {-1e300, kMin}, {2147483647.9, kMax},
                                           {-2147483648.9, kMin}, {2147483648.0, kMax}})
        EXPECT_EQ(TruncateToInt(c.in), c.out) << c.in;
}

TEST(PlayerStatsTest, ChangeNameKeepsTheOldNameForBlankTextAndDropsWhatASaveCannotHold) {
    struct Case {
        std::string typed, stored;
    };
    // The rows run in order and share one stored name, so a rejected row expects the name left by
    // the row before it. Outer spaces are kept when other text remains, and tab, carriage return
    // and line feed survive although other control characters are dropped. The literal before "e"
    // is split because a hex escape would otherwise take that letter as another digit.
    for (const Case& c : std::vector<Case>{
             {" Ana ", " Ana "},
             {"", " Ana "},
             {"    ", " Ana "},
             {"\x01\x1F\x7F", " Ana "},             // only control characters: nothing left
             {" \x07 ", " Ana "},                   // spaces once the bell is gone
             {"Jo\x01" "\xC3\xA3o", "Jo\xC3\xA3o"},  // João
             {"Bia\xFF\xC3", "Bia"},                // a stray byte and a cut sequence
             {"Z\xC0\xAF\xED\xA0\x80" "e", "Ze"},    // overlong '/' and a surrogate
             {"Lu\xC2\x85\xEF\xBF\xBEz", "Luz"},     // a C1 control and U+FFFE
             {"Caio\tSilva\r\n", "Caio\tSilva\r\n"},
             {"\xF0\x9F\x98\x80 Rui", "\xF0\x9F\x98\x80 Rui"},
         }) {
        Stats::changeName(c.typed);
        EXPECT_EQ(Stats::GetName(), c.stored);
    }
}

class PlayerProgressionTest : public PlayerSceneTest {};

TEST_F(PlayerProgressionTest, TheAvatarsFirstFrameMirrorsTheStatisticsAndFillsTheDisplay) {
    // These are set before the city loads, so the avatar's first frame has to pick them up from
    // the statics.
    Stats::changeName("Maria Clara");
    Stats::ChangeScoreStatic(12);
    Stats::ChangeMoneyStatic(3);
    EnterCity("Cidade");
    EXPECT_EQ(Dialogue::GetActorField("Player", "Display Name").AsText(), "Maria Clara");
    EXPECT_EQ(Dialogue::GetVariable("Nome").AsText(), "Maria Clara");
    EXPECT_EQ(Variable("Pontos"), 12);
    EXPECT_EQ(Variable("Moedas"), 3);
    EXPECT_EQ(world().Find("Avatar")->GetComponent<OverrideActorName>()->overrideName, "Maria Clara");
    EXPECT_EQ(text("Level").text, "Nivel 1");
    EXPECT_EQ(text("Score").text, "12");
    EXPECT_EQ(text("Score Shadow").text, "12");
    EXPECT_EQ(text("Money").text, "03");
    EXPECT_EQ(text("Name").text, "Maria Clara");
    // Showing the existing totals for the first time isn't a change, so there is neither a label
    // nor a coin sound.
    EXPECT_FALSE(text("Score Label").enabled());
    EXPECT_EQ(Played("coin"), 0u);

    // A new name reaches the dialogue service with the next scene's avatar.
    Stats::changeName("Bia");
    Frames();
    EXPECT_EQ(Dialogue::GetVariable("Nome").AsText(), "Maria Clara");
    EnterCity("Praça");
    EXPECT_EQ(Dialogue::GetVariable("Nome").AsText(), "Bia");
}

TEST_F(PlayerProgressionTest, ChangesShowALabelOnlyWhenTheValueMovesButAlwaysWriteTheMirror) {
    EnterCity("Cidade");
    // The argument is the new total, not an amount: going from 10 to 7 later shows -3.
    avatar().ChangeScore(10);
    avatar().ChangeMoney(10);
    Settle();
    avatar().ChangeScore(7);
    avatar().ChangeMoney(7);
    EXPECT_EQ(text("Score Label").text, "-3");
    EXPECT_EQ(text("Money Label").text, "-3");
    EXPECT_EQ(text("Score").text, "07");
    EXPECT_EQ(text("Money").text, "07");
    EXPECT_TRUE(text("Score Label").enabled());
    // No settling before this change, so +4 (from 7 to 11) replaces the -3 label while it is still
    // fading.
    avatar().ChangeScore(11);
    avatar().ChangeMoney(11);
    EXPECT_EQ(text("Score Label").text, "+4");
    EXPECT_EQ(text("Money Label").text, "+4");
    Settle();
    const std::size_t coins = Played("coin");
    // Three changes (to 10, 7 and 11) for both score and money make six sounds.
    EXPECT_EQ(coins, 6u);

    // Puts the dialogue variables out of step on purpose. Setting the same total of 11 again must
    // correct them, although nothing moved and so no label or sound follows.
    Dialogue::SetVariable("Pontos", 99.0);
    Dialogue::SetVariable("Moedas", 99.0);
    avatar().ChangeScore(11);
    avatar().ChangeMoney(11);
    EXPECT_EQ(Variable("Pontos"), 11);
    EXPECT_EQ(Variable("Moedas"), 11);
    EXPECT_FALSE(text("Score Label").enabled());
    EXPECT_EQ(Played("coin"), coins);

    // Minigames change the totals without any label; the next display shows them.
    Stats::ChangeScoreStatic(15);
    // 11 + 15 = 26 reaches the variable at once, while the displayed text stays at 11 until the
    // next scene's display reads the statics.
    EXPECT_EQ(Variable("Pontos"), 26);
    EXPECT_EQ(text("Score").text, "11");
    EXPECT_EQ(Played("coin"), coins);
    EnterCity("Praça");
    EXPECT_EQ(text("Score").text, "26");
}

TEST_F(PlayerProgressionTest, ScriptFunctionsAwardThroughTheAvatarWithTruncatedAndClampedNumbers) {
    EnterCity("Cidade");
    RunLua("addPoints(2.9)");
    EXPECT_EQ(Stats::GetScore(), 2);
    EXPECT_EQ(text("Score Label").text, "+2");
    RunLua("addMoney(-3)");
    EXPECT_EQ(Stats::GetMoney(), -3);
    EXPECT_EQ(text("Money Label").text, "-3");
    EXPECT_EQ(text("Money").text, "-03");
    EXPECT_EQ(Variable("Moedas"), -3);
    RunLua("addXp(3.7)");
    EXPECT_EQ(Stats::GetExp(), 3);

    Settle();
    const std::size_t coins = Played("coin");
    // In Lua 0/0 is NaN, which converts to 0, so the score doesn't move and no coin sounds.
    RunLua("addPoints(0/0)");
    EXPECT_EQ(Stats::GetScore(), 2);
    EXPECT_EQ(Played("coin"), coins);
    RunLua("addPoints(1e300)");
    EXPECT_EQ(Stats::GetScore(), kMax);
    RunLua("addPoints(1e300)");
    EXPECT_EQ(Stats::GetScore(), kMax);
    EXPECT_EQ(text("Score").text, "2147483647");
    // Negative infinity clamps to kMin, and kMax + kMin = -1. The label shows new minus old, -1 -
    // 2147483647, which is exactly the smallest int.
    RunLua("addPoints(-1/0)");
    EXPECT_EQ(Stats::GetScore(), -1);
    EXPECT_EQ(text("Score Label").text, "-2147483648");
    // A change wider than an int (new minus old) stops at the limit.
    avatar().ChangeScore(kMax);
    // From kMax to kMin the difference is -4294967295, and the way back is the same size upward.
    // Both need more than 32 bits before they are clamped for the label.
    avatar().ChangeScore(kMin);
    EXPECT_EQ(text("Score Label").text, "-2147483648");
    avatar().ChangeScore(kMax);
    EXPECT_EQ(text("Score Label").text, "+2147483647");
}

TEST_F(PlayerProgressionTest, ScriptFunctionsGoWithTheirBehaviourAndFindALateAvatar) {
    AddCity("Cidade");
    // Loaded without running a frame, unlike EnterCity, so the avatar can be switched off before
    // its first frame.
    ASSERT_TRUE(world().Get<SceneManager>().LoadSceneImmediate("Cidade"));
    // The avatar shows up only after the script functions started.
    GameObject& late = *world().Find("Avatar");
    late.SetActive(false);
    Frames();
    // With the avatar inactive the award has no receiver and is dropped, not kept for later: the
    // score is 5 after the second call, not 10.
    RunLua("addPoints(5)");
    EXPECT_EQ(Stats::GetScore(), 0);
    late.SetActive(true);
    Frames();
    RunLua("addPoints(5)");
    EXPECT_EQ(Stats::GetScore(), 5);

    // This object carries DialogUpdatePlayerStats, so destroying it must unbind the functions. A
    // script that still calls one then leaves the score as it was.
    world().Destroy(*world().Find("Stats"));
    Frames();
    EXPECT_FALSE(Dialogue::System()->Functions().IsBound("addPoints"));
    EXPECT_FALSE(Dialogue::System()->Functions().IsBound("addXp"));
    RunLua("addPoints(5)");
    EXPECT_EQ(Stats::GetScore(), 5);
}

TEST_F(PlayerProgressionTest, WithoutAStatusDisplayExperienceStandsStillButTheMirrorsAreWritten) {
    EnterCity("Cidade");
    // Experience is counted by the display's level bar, so without the canvas an award has nothing
    // to count it. The score doesn't depend on the display and still reaches its variable.
    world().Destroy(*world().Find("Main Canvas"));
    Frames();
    avatar().ChangeScore(8);
    avatar().addXP(4);
    EXPECT_EQ(Variable("Pontos"), 8);
    EXPECT_EQ(Stats::GetExp(), 0);
    EXPECT_EQ(Stats::GetLevel(), 1);
}

}  // namespace
}  // namespace cid::test
