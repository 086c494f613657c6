// The water box: leaks on the tank's wall that drain the gauge, the hold-to-plug
// buttons, victory when the countdown runs out with water left, game over when the
// gauge is empty, the replay, the quest result on leaving and the orbit camera.

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"

#include "game/minigames/MinigameScene.h"
#include "game/minigames/water_box/CameraRotate.h"
#include "game/minigames/water_box/SpawnOnSurface.h"
#include "game/minigames/water_box/WaterBoxManager.h"
#include "game/minigames/water_box/WaterButton.h"
#include "game/minigames/water_box/WaterSplatterBehaviour.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/CountdownScript.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid::test {
namespace {

// The tests read entry 1 for this game's result; entry 2 becomes active after a first win.
constexpr const char* kQuest = "Problemas na Caixa Dagua";

constexpr const char* kLeak = R"(template: Vazamento
scale: [0.45, 0.45, 0.45]
components:
  - type: WaterSplatterBehaviour
)";

// Starts at the leak's own scale because the two shrink together.
constexpr const char* kLeakButton = R"(template: Botao
scale: [0.45, 0.45, 0.45]
components:
  - type: RectTransform
    sizeDelta: [1, 1]
  - type: Image
  - type: WaterButton
)";

// {0}: the countdown of a first play. The tank stands at (3, 0, -2).
constexpr const char* kWaterBox = R"(scene: Caixa
objects:
  - name: Dialogue Manager
    components: [{{type: DialogueManager}}]
  - name: Audio Manager
    components: [{{type: AudioManager}}]
  - name: Game Manager
    position: [3, 0, -2]
    components:
      - type: WaterBoxManager
        victoryPanel: Main Canvas/Vitoria
        gameOverPanel: Main Canvas/Derrota
        time: {0}
      - type: SpawnOnSurface
        waterSplatterFX: Vazamento
        waterButton: Botao
  - name: WaterTower
    position: [3, 0, -2]
  - name: World Canvas
    components:
      - type: Canvas
        renderMode: WorldSpace
      - type: RectTransform
  - name: Camera
    position: [3, 9, 18]
    components:
      - type: CameraRotate
  - name: Main Canvas
    components:
      - type: Canvas
      - type: RectTransform
      - type: UIManager
        countdown: Main Canvas/Countdown
    children:
      - name: Countdown
        active: false
        components:
          - type: Text
          - type: CountdownScript
            countdownText: Main Canvas/Countdown
      - name: Water Level
        components:
          - type: Image
            imageType: Filled
      - name: Vitoria
      - name: Derrota
)";

// Builds the box for each test. Whether the play is a first one or a replay has to be settled with
// NothingUnlocked or Unlocked before Start, and so does any seed or calm mode, because the first
// leak and the countdown are set up while Start runs its frames.
class WaterBoxTest : public MinigameScene {
protected:
    void Start(float time = 60) {
        Template(kLeak);
        Template(kLeakButton);
        // Formatting replaces {0} with the time and turns the doubled braces of the scene text
        // into single ones, so a new inline map in that text needs its braces doubled too.
        Load(fmt::format(kWaterBox, time));
        Frames();
    }
    WaterBoxManager& manager() { return *Object("Game Manager").GetComponent<WaterBoxManager>(); }
    // The image's fill is the water level itself, from 0 to 1; there is no second copy to keep in
    // step when a test sets it.
    float level() { return Object("Water Level").GetComponent<Image>()->fillAmount(); }
    void SetLevel(float v) { Object("Water Level").GetComponent<Image>()->SetFillAmount(v); }
    // Searches the world anew on each call. The pointers are good only until a leak is plugged or
    // the scene is left.
    std::vector<WaterSplatterBehaviour*> leaks() {
        std::vector<WaterSplatterBehaviour*> found;
        world.FindObjectsOfType(found);
        return found;
    }
    std::vector<WaterButton*> buttons() {
        std::vector<WaterButton*> found;
        world.FindObjectsOfType(found);
        return found;
    }
    // No more leaks than those already made.
    void StopSpawning() { Object("Game Manager").GetComponent<SpawnOnSurface>()->StopAllCoroutines(); }
};

TEST_F(WaterBoxTest, LeaksAppearOnTheTankWallOneEveryThreeToFiveSecondsFacingOut) {
    NothingUnlocked();
    Random::InitState(3);
    Start(600);
    ASSERT_EQ(leaks().size(), 1u);
    EXPECT_EQ(Played("OpenHole"), 1);
    // Keep the tank full so that the game goes on.
    for (int s = 0; s < 60; ++s) {
        // Without the refill the growing number of leaks would empty the tank within the minute
        // and end the game before the count is taken.
        SetLevel(1);
        Seconds(1);
    }
    const auto made = leaks();
    EXPECT_GE(made.size(), 13u);  // 60 s at most 5 s apart, the first at once
    EXPECT_LE(made.size(), 21u);  // and at least 3 s apart
    EXPECT_EQ(static_cast<std::size_t>(Played("OpenHole")), made.size());
    for (const WaterSplatterBehaviour* leak : made) {
        const glm::vec3 p = leak->transform().position();
        // Taken from the tank's axis at x 3, z -2, hence the plus 2. The length is the wall's
        // radius, whatever the leak's height.
        const glm::vec2 out(p.x - 3, p.z + 2);
        EXPECT_NEAR(glm::length(out), 2.2f, 1e-4f);
        EXPECT_GE(p.y, 6);
        EXPECT_LE(p.y, 10.5f);
        const glm::vec3 facing = leak->transform().forward();
        // A dot product above 0.9999 allows less than one degree off the outward direction. A leak
        // tilted up or down would fail too, as its horizontal part would be shorter than 1.
        EXPECT_GT(glm::dot(glm::vec2(facing.x, facing.z), glm::normalize(out)), 0.9999f);
    }
    for (const WaterButton* button : buttons()) {
        const GameObject* leak = button->waterSplatter.get();
        ASSERT_NE(leak, nullptr);
        EXPECT_EQ(button->transform().position(), leak->transform().position());
        EXPECT_EQ(button->transform().parent(), &Object("World Canvas").transform());
    }
}

// One leak at its starting rate of 6 takes 0.006 at each beat. The checks fall at 0.55 s, before
// the first beat, then at 0.65 s and 1.25 s, just after the beats at 0.6 s and 1.2 s.
TEST_F(WaterBoxTest, ALeakDrainsSixThousandthsEverySixTenthsOfASecondFromSixTenthsAfterItAppears) {
    NothingUnlocked();
    Start();
    // A second leak would add its own drain and spoil the exact figures.
    StopSpawning();
    Seconds(0.55);
    EXPECT_EQ(level(), 1);
    Seconds(0.1);
    EXPECT_NEAR(level(), 0.994f, 1e-6f);
    Seconds(0.6);
    EXPECT_NEAR(level(), 0.988f, 1e-6f);
}

TEST_F(WaterBoxTest, AnUnpluggedTankEmptiesAndLosesAndTheCountdownNeverWinsAfterwards) {
    NothingUnlocked();
    Random::InitState(5);
    // Ten minutes, so the countdown can't run out before the tank is empty.
    Start(600);
    int frames = 0;
    // The cap of two simulated minutes ends the loop even if the game is never lost; the assertion
    // after it then fails.
    while (!manager().lost() && frames < 60 * 120) {
        Frames();
        ++frames;
    }
    ASSERT_TRUE(manager().lost());
    EXPECT_LT(level(), 0.001f);
    // The drain speeds up with every leak: empty well before a minute.
    EXPECT_GT(frames, 60 * 15);
    EXPECT_LT(frames, 60 * 45);
    EXPECT_TRUE(Active("Derrota"));
    EXPECT_FALSE(Active("Countdown"));
    // Raised by hand to stand for a countdown that ends after the loss: neither the state nor the
    // panel may change to a victory.
    CountdownScript::TimesUpEvent.Raise();
    EXPECT_FALSE(manager().victoryState);
    EXPECT_FALSE(Active("Vitoria"));
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Unassigned);
}

TEST_F(WaterBoxTest, InCalmModeAnEmptyTankLosesNothingAndTheCountdownStillSavesIt) {
    NothingUnlocked();
    AccessSettings::SetCalmMode(true);
    Random::InitState(5);
    Start(60);
    EXPECT_EQ(manager().time, 60.0f) << "a longer time to hold out would not be gentler";
    // The test of a lost game, with the same seed, shows the tank empty within 45 s, so 50 s is
    // enough here, while the 60 s countdown is still running.
    Seconds(50);
    EXPECT_LT(level(), 0.001f);
    EXPECT_FALSE(manager().lost());
    EXPECT_FALSE(Active("Derrota"));
    Seconds(11);
    EXPECT_TRUE(manager().victoryState);
    EXPECT_TRUE(Active("Vitoria"));
}

TEST_F(WaterBoxTest, AGaugeAtExactlyOneThousandthStillPlays) {
    NothingUnlocked();
    Start();
    StopSpawning();
    // With a rate of 0 the leak leaves the gauge where the test puts it. The limit is strict:
    // 0.001 still plays, 0.0009 loses.
    leaks().front()->waterLossRate = 0;
    SetLevel(0.001f);
    Seconds(2);
    EXPECT_FALSE(manager().lost());
    SetLevel(0.0009f);
    Seconds(1);
    EXPECT_TRUE(manager().lost());
}

// The first step comes as soon as the button is pressed and the next ones 0.4 s apart. Each lowers
// the rate by 1 and both scales by 0.1: rate 5 at 0.35, 4 at 0.25, 3 at 0.15, 2 at 0.05. The fifth
// step removes leak and button.
TEST_F(WaterBoxTest, HoldingAButtonPlugsStepByStepAndTheLastStepRemovesTheLeak) {
    NothingUnlocked();
    Start();
    StopSpawning();
    WaterButton& button = *buttons().front();
    WaterSplatterBehaviour& leak = *leaks().front();
    // The last step destroys both objects, which leaves the references above dangling. The handles
    // turn false instead, so they are what the end of the test asks.
    const Handle<GameObject> leakObject(leak.gameObject());
    const Handle<GameObject> buttonObject(button.gameObject());
    button.OnPointerDown({});
    Frames();
    EXPECT_EQ(leak.waterLossRate, 5);
    EXPECT_NEAR(leak.transform().localScale().x, 0.35f, 1e-6f);
    EXPECT_NEAR(button.transform().localScale().y, 0.35f, 1e-6f);
    Seconds(0.41);
    EXPECT_EQ(leak.waterLossRate, 4);
    button.OnPointerUp({});
    // Time for five more steps, none of which may come once the finger is up.
    Seconds(2);
    EXPECT_EQ(leak.waterLossRate, 4);
    button.OnPointerDown({});
    // Pressing again steps at once; it doesn't wait out the rest of the earlier interval.
    Frames();
    EXPECT_EQ(leak.waterLossRate, 3);
    Seconds(0.41);
    // The leak is down to 0.05: the next step removes it instead of shrinking it.
    EXPECT_EQ(leak.waterLossRate, 2);
    EXPECT_NEAR(leak.transform().localScale().z, 0.05f, 1e-6f);
    EXPECT_EQ(Played("CloseHole"), 0);
    Seconds(0.41);
    EXPECT_FALSE(leakObject);
    EXPECT_FALSE(buttonObject);
    EXPECT_EQ(Played("CloseHole"), 1);
}

// A rate of -6 adds 0.006 a beat. From 0.99 the first beat gives 0.996 and the second would give
// 1.002, which is held at 1; two more beats must leave it there.
TEST_F(WaterBoxTest, ANegativeRateFillsTheTankUpToFull) {
    NothingUnlocked();
    Start();
    StopSpawning();
    SetLevel(0.99f);
    leaks().front()->waterLossRate = -6;
    Seconds(1.25);
    EXPECT_NEAR(level(), 1.0f, 1e-6f);
    Seconds(1.25);
    EXPECT_EQ(level(), 1);
}

TEST_F(WaterBoxTest, TheEndOfTheCountdownWinsStopsEveryLeakAndTheSpawner) {
    NothingUnlocked();
    Start(5);
    EXPECT_EQ(Object("Countdown").GetComponent<Text>()->text, "00:05");
    Seconds(5.1);
    EXPECT_TRUE(manager().victoryState);
    EXPECT_TRUE(Active("Vitoria"));
    EXPECT_TRUE(Dialogue::GetVariable("Water Box Concluido").AsBool());
    EXPECT_TRUE(MinigamesManager::isUnlocked(3));
    // A first win unlocks the game and moves the quest on but pays no money; the replay test shows
    // the opposite.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    const std::size_t made = leaks().size();
    for (const WaterSplatterBehaviour* leak : leaks()) EXPECT_EQ(leak->waterLossRate, 0);
    const float kept = level();
    // Ten seconds are enough for at least two more leaks and sixteen drain beats, so a spawner or
    // leak still running would show in the two checks below.
    Seconds(10);
    EXPECT_EQ(leaks().size(), made);
    EXPECT_EQ(level(), kept);
    // The empty-gauge check of a leftover leak cannot lose a won game.
    manager().GameOver();
    EXPECT_FALSE(Active("Derrota"));
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Success);
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 2), QuestState::Active);
    EXPECT_EQ(Played("CloseHole"), 0);  // leaks removed with the scene were not plugged
    // The event is static and outlives the scene. A subscriber left behind would be called after
    // its object is gone, by the next test that raises it.
    EXPECT_EQ(CountdownScript::TimesUpEvent.subscriberCount(), 0u);
}

// A leak made in the frame in which the time runs out, after the notification's
// subscribers were gathered for its first frame, still stops.
TEST_F(WaterBoxTest, ALeakMadeBeforeItsFirstFrameStopsAtTheTimeOut) {
    NothingUnlocked();
    Start();
    // No frame runs between making the leak and raising the event, so the leak has to be listening
    // from its creation, not from its first frame.
    GameObject* leak = Instantiate(world, *game.library().FindTemplate("Vazamento"));
    ASSERT_NE(leak, nullptr);
    CountdownScript::TimesUpEvent.Raise();
    EXPECT_EQ(leak->GetComponent<WaterSplatterBehaviour>()->waterLossRate, 0);
}

TEST_F(WaterBoxTest, AReplayLastsHalfAgainAsLongPaysAndLeavesTheQuestAlone) {
    // Unlocking game 3 beforehand is what makes this a replay: 60 s become 90, shown as 01:30.
    Unlocked(3);
    Start();
    EXPECT_TRUE(manager().replay);
    EXPECT_EQ(Object("Countdown").GetComponent<Text>()->text, "01:30");
    StopSpawning();
    // Raised directly to save waiting out the 90 seconds.
    CountdownScript::TimesUpEvent.Raise();
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 15);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 15);
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Unassigned);
}

TEST_F(WaterBoxTest, WithoutItsVictoryPanelTheWinIsLoggedAndGoesNoFurther) {
    NothingUnlocked();
    Start();
    // The win is recorded before the panel is needed and the unlocking comes after it, which is
    // why the state is true below while game 3 stays locked.
    manager().victoryPanel = {};
    CountdownScript::TimesUpEvent.Raise();
    EXPECT_TRUE(Log::Contains("Lost reference"));
    EXPECT_TRUE(manager().victoryState);
    EXPECT_FALSE(MinigamesManager::isUnlocked(3));
}

TEST_F(WaterBoxTest, TheCameraOrbitsTheTowerWithOneFingerDraggingSideways) {
    NothingUnlocked();
    Start();
    GameObject& camera = Object("Camera");
    // The tower's axis at the camera's own height, so the orbit is level and its radius is 20.
    const glm::vec3 pivot(3, 9, -2);
    const glm::vec3 start = camera.transform().position();
    EXPECT_GT(glm::dot(camera.transform().forward(), glm::normalize(pivot - start)), 0.9999f);
    struct Case {
        float dx;
        int fingers;
        float degrees;
    };
    // A sideways move of one pixel is ignored, a longer one turns the camera one degree per pixel
    // in the direction of its sign, and a second finger stops the turning.
    const Case cases[] = {{1, 1, 0}, {-1, 1, 0}, {10, 1, 10}, {-30, 1, -30}, {10, 2, 0}};
    // The cases run one after another on the same camera, so each is measured from where the
    // previous one left it.
    for (const Case& c : cases) {
        const glm::vec3 before = camera.transform().position() - pivot;
        for (int f = 0; f < c.fingers; ++f) feed().TouchDown(f + 1, {400.0f + 100 * f, 300});
        // The press gets a frame of its own, so the next frame sees the whole of dx as movement.
        Frames();
        for (int f = 0; f < c.fingers; ++f) feed().TouchMove(f + 1, {400.0f + 100 * f + c.dx, 300});
        Frames();
        for (int f = 0; f < c.fingers; ++f) feed().TouchUp(f + 1, {400.0f + 100 * f + c.dx, 300});
        // Lets the released touches disappear before the next case puts its fingers down.
        Frames(2);
        const glm::vec3 after = camera.transform().position() - pivot;
        const glm::vec3 expected = AngleAxis(c.degrees, {0, 1, 0}) * before;
        EXPECT_LT(glm::length(after - expected), 1e-3f) << c.dx << " with " << c.fingers;
        EXPECT_NEAR(glm::length(after), glm::length(start - pivot), 1e-3f);
    }
}

}  // namespace
}  // namespace cid::test
