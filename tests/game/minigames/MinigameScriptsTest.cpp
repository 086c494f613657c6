// The minigame scenes played through as the headless runner plays them (content
// folder, seed 0, 60 frames a second, the demo's input scripts), each won and lost on
// a first play; the win unlocks the minigame and leaving for the city writes the
// quest, and a replay pays once and leaves the quest alone.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/scenes/MinigamesManager.h"
#include "platform/core/World.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Plays recorded input through whole minigame scenes and compares the end panels, texts, sounds,
// money and quest entries at chosen frames. MinigamePlay sets up one harness, and its constructor
// has already entered the scene when a test begins to play. Money and the unlock list are static
// and outlive a play, so a second MinigamePlay in the same test finds the minigame unlocked and
// runs as a replay, while quest entries start afresh with the new harness. The frame numbers
// belong to the input scripts and must change along with them.
const std::filesystem::path kContent = CID_CONTENT_DIR;

// A play of one scene with one script; the unlock list as a menu of five leaves it.
class MinigamePlay {
public:
    MinigamePlay(const std::string& scene, const std::string& script) {
        // Filled only when there is no list yet: resetting it here would wipe the first play's win
        // and turn the replay back into a first play.
        if (!MinigamesManager::unlockedMinigames) {
            MinigamesManager::size = 5;
            MinigamesManager::unlockedMinigames = std::vector<bool>(5, false);
        }
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(game.LoadContent(kContent));
        // Where the exits lead: the city on a first play (a bare stand-in while the content
        // has none), the scene left for a replay.
        if (game.world().Get<SceneManager>().GetBuildIndex("City") < 0) {
            EXPECT_TRUE(game.AddScene("scene: City\nobjects: []\n"));
        }
        EXPECT_TRUE(game.AddScene("scene: Praça\nobjects: []\n"));
        EXPECT_TRUE(game.Input(kContent / "demo" / script));
        EXPECT_TRUE(game.Enter(scene));
    }
    std::string Text(std::string_view name) {
        // The component needs its full name, because inside this class Text means the method. A
        // missing component gives an empty string.
        const auto* t = game.Get<cid::Text>(name);
        return t ? t->text : "";
    }
    bool Shown(std::string_view name) {
        const GameObject* o = game.world().Find(name);
        return o && o->activeInHierarchy();
    }
    // Plays on to the tap on the end panel's button, and the scene it leads to.
    std::string LeaveAt(std::uint64_t frame) {
        // The frame is counted from the start of the play, not from the last stop. The two extra
        // frames leave room for the tap to act and the next scene to open: LeaveAt(1040) plays to
        // frame 1042.
        game.PlayTo(frame + 2);
        return game.world().Get<SceneManager>().activeSceneName();
    }
    static QuestState Entry(std::string_view quest, int entry) { return Dialogue::GetEntryState(quest, entry); }

    GameHarness game;
};

constexpr const char* kReport = "Tapa-buracos Parte II: Denúncia";
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";
constexpr const char* kWater = "Problemas na Caixa Dagua";

TEST(MinigameScripts, TheReportMazeIsWonInNineteenStepsAndThenReplayedForItsReward) {
    {
        MinigamePlay play("ReportMaze", "report-maze-win.input");
        play.game.PlayTo(1000);
        EXPECT_TRUE(play.Shown("Vitoria"));
        EXPECT_FALSE(play.Shown("Derrota"));
        EXPECT_EQ(play.Text("Passos"), "Passos: 81");
        EXPECT_EQ(play.Text("Objective Description"), "3. O poste com a luz queimada");
        EXPECT_EQ(play.game.Played("Win"), 1u);
        EXPECT_EQ(play.game.Played("RightObjective"), 3u);
        EXPECT_TRUE(MinigamesManager::isUnlocked(1));
        // A first play pays nothing; its prize is the unlocked minigame and the quest step.
        EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
        // The win alone does not touch the quest. Entry 3 changes only on the way to the city, as
        // the check after LeaveAt shows.
        EXPECT_EQ(play.Entry(kReport, 3), QuestState::Unassigned);
        const std::string dump = play.game.Dump();
        // Minigame 1 is the second place in the list, counted from 0.
        EXPECT_NE(dump.find(R"("unlocked": [false, true, false, false, false])"), std::string::npos) << dump;
        EXPECT_NE(dump.find(R"("Text.text": "Passos: 81")"), std::string::npos);
        EXPECT_EQ(play.LeaveAt(1040), "City");
        EXPECT_EQ(play.Entry(kReport, 3), QuestState::Success);
        EXPECT_EQ(play.Entry(kReport, 4), QuestState::Active);
    }
    // Set before the replay is built, because the constructor enters the scene and the exits take
    // their target from this name. The constructor also adds a Praça scene for them to lead to.
    ChangeSceneScript::previousScene = "Praça";
    MinigamePlay replay("ReportMaze", "report-maze-win.input");
    replay.game.Frames();
    EXPECT_EQ(replay.Text("Passos"), "Passos: 70");
    replay.game.PlayTo(1000);
    // The replay starts with 70 steps and the script uses 70 - 51 = 19.
    EXPECT_EQ(replay.Text("Passos"), "Passos: 51");
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 10);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 10);
    EXPECT_EQ(replay.LeaveAt(1040), "Praça");
    // Unassigned is the state a new harness starts with, so the replay has written nothing to the
    // quest.
    EXPECT_EQ(replay.Entry(kReport, 3), QuestState::Unassigned);
}

TEST(MinigameScripts, TheReportMazeIsLostWhenTheStepsRunOut) {
    MinigamePlay play("ReportMaze", "report-maze-lose.input");
    // The loss has to come from the step count, so the check waits for the text to reach 0 along
    // with the panel.
    play.game.PlayTo(5080);
    EXPECT_TRUE(play.Shown("Derrota"));
    EXPECT_FALSE(play.Shown("Vitoria"));
    EXPECT_EQ(play.Text("Passos"), "Passos: 0");
    EXPECT_EQ(play.game.Played("GameOver"), 1u);
    EXPECT_FALSE(MinigamesManager::isUnlocked(1));
    EXPECT_EQ(play.LeaveAt(5090), "City");
    EXPECT_EQ(play.Entry(kReport, 3), QuestState::Unassigned);
}

TEST(MinigameScripts, TheRescueMazeIsWonWithFourCoinsAndThenReplayed) {
    {
        MinigamePlay play("RescueMaze", "rescue-maze-win.input");
        play.game.PlayTo(650);
        EXPECT_TRUE(play.Shown("Vitoria"));
        EXPECT_EQ(play.Text("Coin Text"), "x4");
        EXPECT_EQ(play.game.Played("Coin"), 4u);
        // In this minigame the coins picked up are the player's money, on a first play too: four
        // coins, four in the purse.
        EXPECT_EQ(PlayerManagerScript::GetMoney(), 4);
        EXPECT_TRUE(MinigamesManager::isUnlocked(0));
        EXPECT_FALSE(play.Shown("Placa do Termometro"));
        EXPECT_EQ(play.LeaveAt(660), "City");
        EXPECT_EQ(play.Entry(kRescue, 1), QuestState::Success);
        EXPECT_EQ(play.Entry(kRescue, 2), QuestState::Active);
        EXPECT_TRUE(Dialogue::GetItemField("Senhor Almofadinhas", "State").AsBool());
    }
    ChangeSceneScript::previousScene = "Praça";
    MinigamePlay replay("RescueMaze", "rescue-maze-win.input");
    replay.game.Frames();
    EXPECT_EQ(replay.Text("Countdown"), "02:30");
    replay.game.PlayTo(650);
    EXPECT_TRUE(replay.Shown("Vitoria"));
    // The text is "x" and a number, so substr(1) turns "x4" into "4".
    const int coins = std::stoi(replay.Text("Coin Text").substr(1));
    EXPECT_LE(coins, 4);
    // The purse still holds the 4 of the first play. The replay may pick up fewer coins, so the
    // sum uses the number shown: with 3 coins it would be 4 + 3 = 7.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 4 + coins);
    EXPECT_EQ(replay.LeaveAt(660), "Praça");
    EXPECT_EQ(replay.Entry(kRescue, 1), QuestState::Unassigned);
}

TEST(MinigameScripts, TheRescueMazeIsLostWhenTheTimeRunsOut) {
    MinigamePlay play("RescueMaze", "rescue-maze-lose.input");
    // 18090 frames at 60 a second are 301.5 s of play.
    play.game.PlayTo(18090);
    EXPECT_TRUE(play.Shown("Derrota"));
    EXPECT_FALSE(play.Shown("Countdown"));
    EXPECT_EQ(play.game.Played("GameOver"), 1u);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    EXPECT_EQ(play.LeaveAt(18100), "City");
    EXPECT_EQ(play.Entry(kRescue, 1), QuestState::Unassigned);
}

TEST(MinigameScripts, TheWaterBoxIsWonByPluggingEveryLeakAndThenReplayed) {
    {
        MinigamePlay play("WaterBox", "water-box-win.input");
        play.game.PlayTo(3690);
        EXPECT_TRUE(play.Shown("Vitoria"));
        EXPECT_FALSE(play.Shown("Derrota"));
        // The fill runs from 0 to 1, so the win must come with the box more than half full.
        EXPECT_GT(play.game.Get<Image>("Water Level")->fillAmount(), 0.5f);
        // A lower bound, so that closing more leaks than twelve does not fail the test.
        EXPECT_GE(play.game.Played("CloseHole"), 12u);
        EXPECT_TRUE(MinigamesManager::isUnlocked(3));
        EXPECT_TRUE(Dialogue::GetVariable("Water Box Concluido").AsBool());
        EXPECT_EQ(play.LeaveAt(3700), "City");
        EXPECT_EQ(play.Entry(kWater, 1), QuestState::Success);
        EXPECT_EQ(play.Entry(kWater, 2), QuestState::Active);
    }
    ChangeSceneScript::previousScene = "Praça";
    MinigamePlay replay("WaterBox", "water-box-replay-win.input");
    replay.game.Frames();
    EXPECT_EQ(replay.Text("Countdown"), "01:30");
    // The countdown of 01:30 is 90 * 60 = 5400 frames; the check comes 50 frames later.
    replay.game.PlayTo(5450);
    EXPECT_TRUE(replay.Shown("Vitoria")) << "lost";
    // The purse is carried over from the first play, so 15 is the total of both.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 15);
    EXPECT_EQ(replay.LeaveAt(5500), "Praça");
    EXPECT_EQ(replay.Entry(kWater, 1), QuestState::Unassigned);
}

TEST(MinigameScripts, TheWaterBoxIsLostWhenTheLeaksAreLeftAlone) {
    MinigamePlay play("WaterBox", "water-box-lose.input");
    play.game.PlayTo(2390);
    EXPECT_TRUE(play.Shown("Derrota"));
    EXPECT_FALSE(play.Shown("Vitoria"));
    EXPECT_FALSE(play.Shown("Countdown"));
    // Left alone, the leaks drain the box completely: the loss comes with the level at exactly 0,
    // by frame 2390, or about 40 s.
    EXPECT_EQ(play.game.Get<Image>("Water Level")->fillAmount(), 0);
    EXPECT_FALSE(MinigamesManager::isUnlocked(3));
    EXPECT_EQ(play.LeaveAt(2400), "City");
    EXPECT_EQ(play.Entry(kWater, 1), QuestState::Unassigned);
}

}  // namespace
}  // namespace cid::test
