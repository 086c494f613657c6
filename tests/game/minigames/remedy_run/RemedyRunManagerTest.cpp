/*
 * Checks the rules of a remedy run: its time limit, winning and losing, the hearts, and what is
 * written when the player leaves. Most tests call UpdateRemedyCount, GameOver or UpdateLives on
 * the rules directly instead of playing the runner. Whether a run is a replay comes from static
 * state in MinigamesManager, so this must be set before RunGame loads the scene. Winning or losing
 * stops time and the first outcome stands; destroying "Rules" and running a frame plays the part
 * of leaving, when the quest and the unlocking are written.
 */
#include <gtest/gtest.h>

#include "RemedyRunScene.h"
#include "game/access/AccessSettings.h"
#include "platform/core/Application.h"
#include "platform/io/ScratchDir.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/CountdownScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/scenes/UIManager.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/ui/Text.h"

namespace cid::test {
namespace {

// A menu of five has been shown: unlocking works, nothing is unlocked yet.
void Menu5() {
    MinigamesManager::unlockedMinigames = std::vector<bool>(5, false);
    MinigamesManager::size = 5;
}

void UnlockRemedyRun() {
    // Index 2 is the remedy run, the same index the tests pass to isUnlocked.
    MinigamesManager::unlockedMinigames = std::vector<bool>{false, false, true, false, false};
    MinigamesManager::size = 5;
}

// Gives the exact seconds, where the shown text has only whole ones.
float CountdownSeconds(RunGame& game) { return game.Get<CountdownScript>("Countdown")->countdownTime; }

TEST(RemedyRunManager, AFirstPlayCountsDownThreeMinutesAndAReplaySevenTenthsOfIt) {
    {
        // The inner block ends the first game before the static unlock state changes for the
        // second.
        RunGame game;
        EXPECT_FALSE(game.rules->replay);
        EXPECT_EQ(game.Shown("Countdown"), "03:00");
        EXPECT_FALSE(game.Active("Won"));
        EXPECT_FALSE(game.Active("Lost"));
    }
    UnlockRemedyRun();
    RunGame game;
    EXPECT_TRUE(game.rules->replay);
    // 180 * 0.7 is 126 s, shown as 02:06. The product is formed in float here as well, so that the
    // exact comparison below holds.
    const float expected = 180.0f * 0.7f;  // the float product, as the rule says
    EXPECT_EQ(game.rules->time, expected);
    EXPECT_EQ(game.Shown("Countdown"), "02:06");
    // Not an equality, since the frames run by the constructor may already have taken some time
    // off.
    EXPECT_LE(CountdownSeconds(game), expected);
}

TEST(RemedyRunManager, CalmModeGivesHalfAgainAsMuchTime) {
    Menu5();
    // Set before the run starts, in a folder of the test's own (never the player's settings).
    const ScratchDir settings;
    Application::SetConfigPath(settings.Path());
    AccessSettings::SetCalmMode(true);
    RunGame game;
    // 180 s * 1.5 = 270 s, which is 04:30.
    EXPECT_EQ(game.Shown("Countdown"), "04:30");
}

TEST(RemedyRunManager, AReplaysExitsLeadBackToWhereItWasStartedFromWhenThatIsKnown) {
    const auto exitTarget = [](RunGame& game) { return game.Get<ChangeSceneScript>("Exit")->name; };
    {
        RunGame firstPlay;
        // "Hospital" is the target written in the scene itself; a first play leaves it alone.
        EXPECT_EQ(exitTarget(firstPlay), "Hospital");
    }
    UnlockRemedyRun();
    {
        RunGame replayFromNowhere;  // no scene left with an avatar yet: the editor's target stays
        EXPECT_EQ(exitTarget(replayFromNowhere), "Hospital");
    }
    // Static, and set before the scene loads, because the exits are redirected while the run
    // starts.
    ChangeSceneScript::previousScene = "City";
    RunGame replay;
    EXPECT_EQ(exitTarget(replay), "City");
}

TEST(RemedyRunManager, TheSeventiethRemedyWinsAtOnceAndStopsTime) {
    RunGame game;
    game.rules->UpdateRemedyCount(69);
    EXPECT_FALSE(game.rules->victoryCondition);
    EXPECT_EQ(game.Shown("Count"), "69/70");
    // Leaves half a second of the 180, so the win comes just before the countdown would end the
    // run.
    game.Seconds(179.5);  // the last second of the countdown
    game.rules->UpdateRemedyCount(70);
    EXPECT_TRUE(game.rules->victoryCondition);
    EXPECT_EQ(game.Shown("Count"), "70/70");
    EXPECT_TRUE(game.Active("Won"));
    EXPECT_FALSE(game.Active("Countdown"));
    EXPECT_EQ(game.world().time().timeScale, 0.0f);
    EXPECT_EQ(game.Played("win"), 1u);
    // At 60 frames a second this is 10 s, far more than the countdown had left.
    game.Frames(600);
    EXPECT_FALSE(game.rules->lost());  // the countdown never ends a won run
    EXPECT_FALSE(game.Active("Lost"));
}

TEST(RemedyRunManager, AFirstWinWritesTheQuestAndUnlocksOnlyWhenThePlayerLeaves) {
    Menu5();
    {
        RunGame game;
        game.rules->UpdateRemedyCount(70);
        // A first win pays no money; the reward of 15 belongs to replays.
        EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
        EXPECT_EQ(Dialogue::GetEntryState("Salva Vidas", 5), QuestState::Active);
        EXPECT_FALSE(MinigamesManager::isUnlocked(2));
        game.world().Destroy(*game.world().Find("Rules"));
        // The destruction takes effect in this frame, and only then are the quest entries and the
        // unlocking written.
        game.Frames();
        EXPECT_EQ(Dialogue::GetEntryState("Salva Vidas", 5), QuestState::Success);
        EXPECT_EQ(Dialogue::GetEntryState("Salva Vidas", 6), QuestState::Active);
        EXPECT_TRUE(MinigamesManager::isUnlocked(2));
        // The win had set the time scale to 0; unless leaving restores it, the next scene would
        // stand still.
        EXPECT_EQ(game.world().time().timeScale, 1.0f);
    }
}

TEST(RemedyRunManager, AWonReplayPaysOnceAndLeavesTheQuestAlone) {
    UnlockRemedyRun();
    RunGame game;
    game.rules->UpdateRemedyCount(70);
    // A second report of the full count must not pay again: both totals stay at 15, not 30.
    game.rules->UpdateRemedyCount(70);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 15);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 15);
    game.world().Destroy(*game.world().Find("Rules"));
    game.Frames();
    EXPECT_EQ(Dialogue::GetEntryState("Salva Vidas", 5), QuestState::Active);
    EXPECT_EQ(Dialogue::GetEntryState("Salva Vidas", 6), QuestState::Unassigned);
}

TEST(RemedyRunManager, ALostRunChangesNoQuestAndAWinCannotFollow) {
    Menu5();
    RunGame game;
    game.rules->GameOver();
    EXPECT_TRUE(game.Active("Lost"));
    EXPECT_FALSE(game.Active("Countdown"));
    EXPECT_EQ(game.Played("game-over"), 1u);
    game.rules->GameOver();  // a second call: nothing more
    EXPECT_EQ(game.Played("game-over"), 1u);
    // Reaching the goal after the loss has no effect, so one run cannot end both ways.
    game.rules->UpdateRemedyCount(70);
    EXPECT_FALSE(game.rules->victoryCondition);
    EXPECT_FALSE(game.Active("Won"));
    game.world().Destroy(*game.world().Find("Rules"));
    game.Frames();
    EXPECT_EQ(Dialogue::GetEntryState("Salva Vidas", 5), QuestState::Active);
    EXPECT_FALSE(MinigamesManager::isUnlocked(2));
}

TEST(RemedyRunManager, NoGameOverAfterAWin) {
    RunGame game;
    game.rules->UpdateRemedyCount(70);
    game.rules->GameOver();  // say, the runner's last life in the same physics step
    EXPECT_FALSE(game.rules->lost());
    EXPECT_FALSE(game.Active("Lost"));
    EXPECT_EQ(game.Played("game-over"), 0u);
}

TEST(RemedyRunManager, AGameOverWithoutACountdownStillShowsItsPanel) {
    RunGame game;
    game.rules->uiManager->StopCountdown();  // "Countdown" hidden: the run must still end visibly
    game.rules->GameOver();
    EXPECT_TRUE(game.rules->lost());
    EXPECT_TRUE(game.Active("Lost"));
    EXPECT_EQ(game.world().time().timeScale, 0.0f);
}

TEST(RemedyRunManager, TheEndOfTheCountdownLosesTheRun) {
    RunGame game;
    // 181 s at 60 frames a second, one second beyond the full 180.
    game.Frames(181 * 60);  // time stands still once the run is lost
    EXPECT_TRUE(game.rules->lost());
    EXPECT_TRUE(game.Active("Lost"));
    EXPECT_FALSE(game.Active("Countdown"));
    EXPECT_EQ(game.world().time().timeScale, 0.0f);
}

TEST(RemedyRunManager, HeartsShowTheLivesLeft) {
    RunGame game;
    const Color white(1, 1, 1, 1), black(0, 0, 0, 1);
    game.rules->UpdateLives(3);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(game.Heart(i), i <= 3 ? white : black) << i;
    // The text is a child of the fifth heart, so it turns hollow as soon as fewer than five lives
    // are left and is filled again below.
    EXPECT_EQ(game.Get<Text>("Forma")->text, "♡") << "a lost life changes shape too";
    game.rules->UpdateLives(8);  // more lives than hearts: all shown
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(game.Heart(i), white) << i;
    EXPECT_EQ(game.Get<Text>("Forma")->text, "♥");
}

TEST(RemedyRunManager, TheQuestTrackerIsHiddenDuringTheRunAndBackAfterIt) {
    RunGame game;
    // Taken from the rules while they exist, since it is still needed after they are destroyed.
    GameObject* hud = game.rules->questTracker.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->activeSelf());
    game.world().Destroy(*game.world().Find("Rules"));
    game.Frames();
    EXPECT_TRUE(hud->activeSelf());
}

}  // namespace
}  // namespace cid::test
