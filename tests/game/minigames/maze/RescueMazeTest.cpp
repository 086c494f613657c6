// The rescue maze: the countdown of a first play and a replay, the joystick walk with
// its dead zone, coins and the bear picked up once, the thermometer, the follow camera,
// victory, game over on time and the quest result on leaving.

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"
#include "game/minigames/MinigameScene.h"
#include "game/minigames/maze/MazeCameraBehaviour.h"
#include "game/minigames/maze/MazeManager.h"
#include "game/minigames/maze/MazePlayerMovement.h"
#include "game/minigames/maze/MazeThermometer.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/CountdownScript.h"
#include "platform/animation/Animator.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/ui/Joystick.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid::test {
namespace {

// Title used for the quest lookups in these tests. Entry 1 is the rescue; entry 2 becomes active
// when entry 1 succeeds.
constexpr const char* kQuest = "Tapa-buracos Parte I: Resgate";

// {0}: the countdown of a first play. Coins lie along -x (the stick pushed up), the bear
// at x = -20.
constexpr const char* kRescueMaze = R"(scene: Resgate
objects:
  - name: Dialogue Manager
    components: [{{type: DialogueManager}}]
  - name: Audio Manager
    components: [{{type: AudioManager}}]
  - name: Gerente
    tag: GameManager
    components:
      - type: MazeManager
        victoryPanel: Main Canvas/Vitoria
        gameOverPanel: Main Canvas/Derrota
        thermoImage: Main Canvas/Termometro
        time: {0}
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
      - name: Coin Text
        components:
          - type: Text
            text: x0
      - name: Termometro
        components:
          - type: Image
            color: [0, 0, 1, 1]
          - type: MazeThermometer
            bearImage: Main Canvas/Urso
      - name: Urso
        components: [{{type: Image}}]
      - name: Vitoria
      - name: Derrota
      - name: Joystick
        tag: GameController
        components:
          - type: Image
          - type: Joystick
  - name: Avatar
    tag: Player
    components:
      - type: Rigidbody
      - type: SphereCollider
        radius: 0.4
      - type: Animator
      - type: MazePlayerMovement
  - name: Camera
    components:
      - type: MazeCameraBehaviour
        target: Avatar
  - name: Moeda 1
    tag: Coin
    position: [-4, 0, 0]
    components:
      - {{type: SphereCollider, isTrigger: true, radius: 0.5}}
      - {{type: MazeCollectObject}}
  - name: Moeda 2
    tag: Coin
    position: [-8, 0, 0]
    components:
      - {{type: SphereCollider, isTrigger: true, radius: 0.5}}
      - {{type: MazeCollectObject}}
  - name: Senhor Almofadinhas
    tag: PrimaryObjective
    position: [-20, 0, 0]
    components:
      - {{type: SphereCollider, isTrigger: true, radius: 0.5}}
      - {{type: MazeCollectObject}}
)";

// The helpers look their objects up by name on every call instead of keeping pointers, so a test
// can Leave and Start again without holding on to objects of the earlier scene.
class RescueMazeTest : public MinigameScene {
protected:
    // Puts the countdown's seconds into {0}; the doubled braces in the scene text are fmt escapes
    // that come out as single YAML braces. Frames run before it returns, so tests read a scene
    // that has already started.
    void Start(float time = 300) {
        Load(fmt::format(kRescueMaze, time));
        Frames();
    }
    // The value stays in force over the following frames until it is set again, so a walk has to
    // end with Stick({0, 0}).
    void Stick(glm::vec2 value) { Object("Joystick").GetComponent<Joystick>()->SetOverride(value); }
    MazeManager& manager() { return *Object("Gerente").GetComponent<MazeManager>(); }
    std::string text(std::string_view name) { return Object(name).GetComponent<Text>()->text; }
    glm::vec3 at() { return Object("Avatar").transform().position(); }
    // Walks up (towards -x) to just past x.
    void WalkUpTo(float x) {
        // The loop ends only once the avatar is past x, so the movement must be enabled and the
        // way free. If the avatar is already past x, no walking frame runs.
        Stick({0, 1});
        while (at().x > x) Frames();
        // Without the release the avatar would go on walking through whatever the test does next.
        // The two extra frames let the stop take effect before positions and counts are read.
        Stick({0, 0});
        Frames(2);
    }
};

// Whether the game at index 0 is unlocked decides between first play and replay. The same 300 s
// give 05:00 at first and 300 / 2 = 150 s, shown as 02:30, on the replay.
TEST_F(RescueMazeTest, AFirstPlayCountsDownFromItsTimeAndAReplayFromHalf) {
    NothingUnlocked();
    Start();
    EXPECT_EQ(text("Countdown"), "05:00");
    EXPECT_FALSE(Active("Vitoria") || Active("Derrota"));
    EXPECT_EQ(text("Coin Text"), "x0");
    // The first run has to be over before the unlocked state changes and the scene is loaded a
    // second time.
    Leave();

    Unlocked(0);
    Start();
    EXPECT_TRUE(manager().replay);
    EXPECT_EQ(text("Countdown"), "02:30");
}

TEST_F(RescueMazeTest, AReplayKeepsEachCoinWithAChanceOfTwentyInAHundred) {
    Unlocked(0);
    // Load is called directly instead of Start, because the extra coins must be in the world
    // before the first frames, in which the draw takes place.
    Load(fmt::format(kRescueMaze, 300));
    constexpr int kCoins = 400;
    // These coins have a tag but neither collider nor MazeCollectObject, so the draw is shown to
    // go by the tag alone.
    for (int i = 0; i < kCoins; ++i) world.CreateObject("Moeda").SetTag("Coin");
    Frames();
    std::vector<GameObject*> coins;
    world.FindGameObjectsWithTag("Coin", coins);
    const int kept = static_cast<int>(coins.size());
    // 402 coins in all; 20 % is about 80, and a fair draw stays well within 50..115.
    EXPECT_GT(kept, 50);
    // The mean is 402 * 0.2 = 80.4 and the standard deviation sqrt(402 * 0.2 * 0.8), about 8, so
    // the bounds lie nearly four deviations below the mean and more than four above it.
    EXPECT_LT(kept, 115);
}

// Stick up maps to -x and stick right to +z. The yaw is the angle of that direction from +z
// towards +x, so -x gives -90, read back as 270. Stick strength does not scale the speed: 0.1 and
// 0.5 must cover the same distance.
TEST_F(RescueMazeTest, TheStickWalksPastItsDeadZoneAtFullSpeedAndTurnsTheAvatar) {
    NothingUnlocked();
    Start();
    struct Case {
        glm::vec2 stick;
        glm::vec3 direction;  // zero: stands still
        float yaw;
    };
    // The first two rows pin the edge of the dead zone: a deflection of 0.1 already walks, 0.09
    // does not.
    const Case cases[] = {
        {{0, 0.1f}, {-1, 0, 0}, 270},  // -90
        {{0, 0.09f}, {0, 0, 0}, 0},
        {{0, 0.5f}, {-1, 0, 0}, 270},
        {{1, 0}, {0, 0, 1}, 0},
        {{1, 1}, glm::normalize(glm::vec3(-1, 0, 1)), 315},  // -45
    };
    for (const Case& c : cases) {
        // At z = 30 the avatar is well away from the coins and the bear, which lie at z = 0, so no
        // walk in this table picks anything up.
        Object("Avatar").transform().SetPosition({0, 0, 30});
        // The yaw is reset so that a turn left over from the previous row cannot satisfy this one.
        Object("Avatar").transform().SetEulerAngles({0, 0, 0});
        Frames();
        const glm::vec3 from = at();
        Stick(c.stick);
        Seconds(1);
        Stick({0, 0});
        Frames(2);
        const glm::vec3 moved = at() - from;
        // This row must leave the loop early: normalizing a movement of length zero further down
        // would divide by zero.
        if (c.direction == glm::vec3(0.0f)) {
            EXPECT_LT(glm::length(moved), 1e-4f) << c.stick.y;
            continue;
        }
        // One second at 15 units per second gives 15; the 0.6 allows for 0.04 s of walking around
        // the release. The diagonal {1, 1} must also give 15, not 15 * sqrt(2) = 21.2, so the
        // direction is normalized before it is scaled.
        EXPECT_NEAR(glm::length(moved), 15, 0.6f) << c.stick.x << "," << c.stick.y;
        EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.999f);
        EXPECT_NEAR(Object("Avatar").transform().eulerAngles().y, c.yaw, 0.01f);
    }
    // The last row walked, so this shows that releasing the stick takes the animation's speed back
    // to zero.
    EXPECT_EQ(Object("Avatar").GetComponent<Animator>()->GetFloat("Speed_f"), 0);
}

TEST_F(RescueMazeTest, ReachingTheBearPaysTheCoinsAndWritesTheQuestOnLeaving) {
    NothingUnlocked();
    Start();
    // The way to -21 leads through both coins, at -4 and -8, and then the bear at -20.
    WalkUpTo(-21);
    EXPECT_EQ(text("Coin Text"), "x2");
    EXPECT_EQ(Played("Coin"), 2);
    EXPECT_TRUE(manager().victoryCondition);
    EXPECT_TRUE(Active("Vitoria"));
    EXPECT_FALSE(Active("Termometro"));
    EXPECT_EQ(Played("Win"), 1);
    // The two coins are paid at the moment of victory, and the game is unlocked then too, while
    // the quest entry is still untouched until Leave.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 2);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 0);
    EXPECT_TRUE(MinigamesManager::isUnlocked(0));
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Unassigned);

    // Staying on until the time runs out loses nothing.
    Seconds(301);
    EXPECT_EQ(Played("GameOver"), 0);
    EXPECT_FALSE(Active("Derrota"));

    Leave();
    EXPECT_TRUE(Dialogue::GetItemField("Senhor Almofadinhas", "State").AsBool());
    EXPECT_TRUE(Dialogue::GetVariable("Senhor Almofadinhas").AsBool());
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Success);
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 2), QuestState::Active);
    // The event is static and outlives the scene, so a handler left subscribed would be called for
    // a manager that no longer exists.
    EXPECT_EQ(CountdownScript::TimesUpEvent.subscriberCount(), 0u);
}

TEST_F(RescueMazeTest, RunningOutOfTimeLosesAndPaysNothingAndTheBearCannotWinAfterwards) {
    NothingUnlocked();
    // Three seconds are plenty for the walk to -5, about a third of a second at 15 units per
    // second, and the wait of 3.5 s then surely passes the end.
    Start(3);
    WalkUpTo(-5);
    EXPECT_EQ(text("Coin Text"), "x1");
    Seconds(3.5);
    EXPECT_TRUE(Active("Derrota"));
    EXPECT_FALSE(Active("Countdown"));
    EXPECT_FALSE(Active("Termometro"));
    EXPECT_EQ(Played("GameOver"), 1);
    // The avatar can still walk after the loss. It passes the second coin as well as the bear, and
    // neither may count any more.
    WalkUpTo(-21);
    EXPECT_FALSE(manager().victoryCondition);
    EXPECT_EQ(Played("Win"), 0);
    EXPECT_EQ(text("Coin Text"), "x1");
    // One coin had been collected in time, yet nothing is paid: the money comes with victory, not
    // with the pickup.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Unassigned);
}

TEST_F(RescueMazeTest, InCalmModeTheTimeIsLongerAndRunningOutLosesNothing) {
    NothingUnlocked();
    AccessSettings::SetCalmMode(true);
    // Calm mode is switched on before the scene starts, so the first reading has the longer time:
    // 2 s * 1.5 = 3 s, shown as 00:03.
    Start(2);
    EXPECT_EQ(text("Countdown"), "00:03");
    Seconds(3.5);
    EXPECT_FALSE(Active("Derrota"));
    EXPECT_FALSE(Active("Countdown"));
    EXPECT_EQ(Played("GameOver"), 0);
    // The search goes on to the bear, and the rescue counts as any other.
    WalkUpTo(-21);
    EXPECT_TRUE(manager().victoryCondition);
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Success);
}

TEST_F(RescueMazeTest, AReplayWinPaysTheCoinsAndLeavesTheQuestAlone) {
    Unlocked(0);
    // A replay removes coins at random; the fixed seed makes the same ones stay on every run.
    Random::InitState(1);
    Start();
    WalkUpTo(-21);
    EXPECT_TRUE(manager().victoryCondition);
    // Compared with the manager's own count and not with 2, since how many coins lie on the way
    // depends on the draw.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), manager().coinCount);
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 1), QuestState::Unassigned);
    EXPECT_FALSE(Dialogue::GetVariable("Senhor Almofadinhas").AsBool());
}

TEST_F(RescueMazeTest, ACoinIsCountedOnceEvenWithTwoAvatarColliders) {
    NothingUnlocked();
    Start();
    // The coin's trigger now meets two colliders of the same avatar, the sphere and this box, and
    // may count only one of them. Stopping just past -5 keeps the coin at -8 out of reach.
    Object("Avatar").AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
    WalkUpTo(-5);
    EXPECT_EQ(manager().coinCount, 1);
    EXPECT_EQ(Played("Coin"), 1);
}

// Hint takes the value of Closeness, which runs the other way from its name: 1 is far away and 0
// is at the bear.
TEST(MazeThermometer, SaysInWordsHowNearTheBearIs) {
    EXPECT_STREQ(MazeThermometer::Hint(1), "Longe");
    EXPECT_STREQ(MazeThermometer::Hint(0.5f), "Perto");
    EXPECT_STREQ(MazeThermometer::Hint(0.1f), "Quase lá!");
}

// Closeness is the distance to the bear in x and y divided by maxDistance and capped at 1. At x =
// -10 it is 10 / 20 = 0.5; at x = 30 it would be 50 / 20 = 2.5 and stays 1.
TEST_F(RescueMazeTest, TheThermometerFollowsTheDistanceInXAndHeightOnly) {
    NothingUnlocked();
    Start();
    const auto& thermometer = *Object("Termometro").GetComponent<MazeThermometer>();
    const Image& image = *Object("Termometro").GetComponent<Image>();
    const Image& bear = *Object("Urso").GetComponent<Image>();
    // The reference distance is the one at the start: from the avatar at x = 0 to the bear at x =
    // -20.
    EXPECT_FLOAT_EQ(thermometer.maxDistance, 20);
    EXPECT_EQ(image.color, Color(0, 0, 1, 1));
    EXPECT_EQ(bear.color.a, 0);

    struct Case {
        glm::vec3 avatar;
        float closeness;
    };
    const Case cases[] = {
        {{0, 0, 15}, 1},     // away along z only: no change
        {{-10, 0, 0}, 0.5f},
        {{-20, 0, 7}, 0},    // level with the bear in x
        {{30, 0, 0}, 1},     // farther than at the start
        {{-20, 10, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        // With its movement off, the avatar stays where the row puts it.
        Object("Avatar").GetComponent<MazePlayerMovement>()->SetEnabled(false);
        Object("Avatar").transform().SetPosition(c.avatar);
        // The bear must not be found by a placement: victory hides the thermometer that is being
        // measured.
        Object("Senhor Almofadinhas").GetComponent<Collider>()->SetEnabled(false);
        Frames();
        EXPECT_NEAR(thermometer.Closeness(), c.closeness, 1e-5f) << c.avatar.x << "," << c.avatar.y;
        // Blue fades into red as the avatar gets nearer, and the bear's picture appears at the
        // same rate as the red. Halfway, all three values are 0.5.
        EXPECT_NEAR(image.color.b, c.closeness, 1e-5f);
        EXPECT_NEAR(image.color.r, 1 - c.closeness, 1e-5f);
        EXPECT_NEAR(bear.color.a, 1 - c.closeness, 1e-5f);
    }
}

TEST_F(RescueMazeTest, AThermometerStartingOnTheBearIsRedThereAndColdElsewhere) {
    NothingUnlocked();
    Start();
    auto& thermometer = *Object("Termometro").GetComponent<MazeThermometer>();
    // A zero reference distance cannot be divided by, so the two sides are set apart: 0 on the
    // bear, where 0 / 0 has no value, and 1 for any distance at all. The offset of 3 in z again
    // does not count.
    thermometer.maxDistance = 0;
    Object("Avatar").GetComponent<MazePlayerMovement>()->SetEnabled(false);
    Object("Senhor Almofadinhas").GetComponent<Collider>()->SetEnabled(false);
    Object("Avatar").transform().SetPosition({-20, 0, 3});
    EXPECT_EQ(thermometer.Closeness(), 0);
    Object("Avatar").transform().SetPosition({-19, 0, 0});
    EXPECT_EQ(thermometer.Closeness(), 1);
}

TEST_F(RescueMazeTest, TheCameraFollowsFromBehindAndEasesItsHeight) {
    NothingUnlocked();
    Start();
    GameObject& camera = Object("Camera");
    Object("Avatar").GetComponent<MazePlayerMovement>()->SetEnabled(false);
    Object("Avatar").transform().SetPositionAndRotation({2, 0, 3}, EulerToQuat({0, 90, 0}));
    // Only the height needs this time to settle, which is why it has the wider tolerance below.
    Seconds(5);
    const glm::vec3 c = camera.transform().position();
    EXPECT_NEAR(c.x, 2 - 10, 1e-3f);  // 10 behind an avatar facing +x
    EXPECT_NEAR(c.z, 3, 1e-3f);
    EXPECT_NEAR(c.y, 5, 1e-2f);
    const glm::vec3 towards = glm::normalize(glm::vec3(2, 0, 3) - c);
    EXPECT_GT(glm::dot(camera.transform().forward(), towards), 0.9999f);

    // A drag swings it only while it lasts.
    auto& follow = *camera.GetComponent<MazeCameraBehaviour>();
    // An axis value of 1 at a sensibility of 90 adds 90 degrees to the avatar's yaw of 90. The
    // camera then stands behind a heading of 180, which is -z, so its z is 3 + 10 = 13.
    follow.sensibility = {90, 0, 0};
    feed().SetAxis("Mouse X", 1);
    Frames();
    EXPECT_NEAR(camera.transform().position().z, 3 + 10, 1e-3f);  // turned to face -z
    // No new axis value is fed, so the camera is back behind the avatar: the swing is worked out
    // anew per frame and not added up.
    Frames();
    EXPECT_NEAR(camera.transform().position().z, 3, 1e-3f);
}

}  // namespace
}  // namespace cid::test
