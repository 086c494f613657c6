/*
 * Drives the runner track's components through simulated frames and compares their public state,
 * and the objects they place, with worked-out values. The scenarioMovement tests build a scene
 * with one moving object, step time and read its speed or its displacement. The Barrier and
 * PowerUp tests share TrackGame, which registers the templates, builds the scene that names them
 * and runs frames, so that the layouts exist before a test reads them. Placement is random, so
 * those tests check ranges and lanes instead of fixed positions, and a seed has to be set before
 * TrackGame is constructed.
 */
#include <map>

#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"
#include "game/minigames/remedy_run/Barrier.h"
#include "game/minigames/remedy_run/ChangeLane.h"
#include "game/minigames/remedy_run/Curver.h"
#include "game/minigames/remedy_run/PowerUp.h"
#include "game/minigames/remedy_run/TrackLayout.h"
#include "game/minigames/remedy_run/scenarioMovement.h"
#include "platform/random/Random.h"
#include "platform/render/Shader.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The templates differ in where ChangeLane sits: on the root for Cone and Remedy, nowhere in
// Crate, on the child in Heart. The layout tests rely on this to tell which object should have
// been moved to a lane.
constexpr const char* kTemplates[] = {
    R"(template: Cone
tag: Lethal
components:
  - type: ChangeLane
  - type: BoxCollider
    isTrigger: true
)",
    R"(template: Crate
tag: Lethal
components:
  - type: BoxCollider
    isTrigger: true
)",
    R"(template: Remedy
components:
  - type: ChangeLane
children:
  - name: Box
    tag: Coin
    components:
      - type: BoxCollider
        isTrigger: true
)",
    R"(template: Heart
children:
  - name: Shape
    tag: Health
    components:
      - type: ChangeLane
)"};

class TrackGame : public GameHarness {
public:
    // barrierFields is pasted as it stands into the scene text below the Barrier component. It
    // must bring its own twelve-space indent on each line and end without a newline, because the
    // literal that follows starts with one.
    explicit TrackGame(const std::string& barrierFields) {
        for (const char* t : kTemplates) EXPECT_TRUE(Template(t));
        EXPECT_TRUE(Scene(R"(scene: Track
objects:
  - name: Enviroment
    components:
      - type: scenarioMovement
    children:
      - name: Stretch
        position: [0, 0, 40]
        components:
          - type: BoxCollider
            isTrigger: true
            size: [16, 4, 1]
          - type: Barrier
)" + barrierFields + R"(
      - name: Lives
        position: [0, 0, 100]
        components:
          - type: PowerUp
            powerUps: [Heart]
            numOfPowerUps: [4, 4]
)"));
        // The layout is made while frames run, so the lists are read only after this.
        Frames();
        barrier = Get<Barrier>("Stretch");
    }
    Barrier* barrier = nullptr;
};

// Ranges are minimum and maximum counts. The minimum of 6 remedies also guarantees the newCoins[0]
// that a later test takes.
constexpr const char* kBarrier = R"(            obstacles: [Cone, Crate]
            numOfObs: [3, 5]
            coin: Remedy
            numOfCoins: [6, 9])";

// Each expected value is the one before times 1.1, starting from 10: 11, 12.1, 13.31 and so on.
// The step from 23.5795 is still taken and lands on 25.9374; the six further seconds leave time
// for two more steps, and neither may happen.
TEST(scenarioMovement, SpeedsUpByATenthEveryThreeSecondsUntilItsMaximum) {
    GameHarness game;
    ASSERT_TRUE(game.Scene(R"(scene: T
objects:
  - name: Enviroment
    components:
      - type: scenarioMovement
)"));
    auto& section = *game.Get<scenarioMovement>("Enviroment");
    const float expected[] = {11, 12.1f, 13.31f, 14.641f, 16.1051f, 17.7156f, 19.4872f, 21.4359f, 23.5795f, 25.9374f};
    game.Frames();
    for (float speed : expected) {
        game.Seconds(3);
        EXPECT_NEAR(section.currentSpeed, speed, 1e-3f);
    }
    game.Seconds(6);
    EXPECT_NEAR(section.currentSpeed, 25.9374f, 1e-3f);  // stays past the maximum
    EXPECT_EQ(section.GetCurrentSpeed(), section.currentSpeed);
}

// The maximum is compared before a step, so the speed may end up to a tenth above it; hence the
// bound of 17.5 * 1.1 = 19.25. From 10 the steps reach 16.1051, then 17.7156, and stop. Forty
// seconds would otherwise be time for thirteen steps, up to about 34.5.
TEST(scenarioMovement, CalmModeLowersTheTopSpeed) {
    GameHarness game;
    AccessSettings::SetCalmMode(true);
    ASSERT_TRUE(game.Scene(R"(scene: T
objects:
  - name: Enviroment
    components:
      - type: scenarioMovement
)"));
    auto& section = *game.Get<scenarioMovement>("Enviroment");
    game.Frames();
    EXPECT_FLOAT_EQ(section.maxSpeed, 17.5f);
    game.Seconds(40);
    EXPECT_LT(section.currentSpeed, 17.5f * 1.1f);
}

TEST(scenarioMovement, MovesAlongItsOwnBackwardAxisByItsSpeed) {
    GameHarness game;
    ASSERT_TRUE(game.Scene(R"(scene: T
objects:
  - name: Enviroment
    rotation: [0, 90, 0]
    components:
      - type: scenarioMovement
)"));
    game.Frames();
    const glm::vec3 start = game.Find("Enviroment")->transform().position();
    // Sixty frames are one second, too short for the first speed-up, so the distance is the
    // starting speed of 10.
    game.Frames(60);
    const glm::vec3 moved = game.Find("Enviroment")->transform().position() - start;
    EXPECT_NEAR(moved.x, -10, 0.01f);  // yaw 90 faces +x: it comes along -x
    EXPECT_NEAR(moved.z, 0, 1e-4f);
}

// The scene starts at 20 so that the drop to 10 in RestartSpeed shows. The first routine beats at
// 3 s and 6 s, the second, started at 1 s, at 4 s. Each beat multiplies the one shared speed by
// 1.1, so hits make the track gain speed more often.
TEST(scenarioMovement, EveryHitAddsASpeedUpRoutine) {
    GameHarness game;
    ASSERT_TRUE(game.Scene(R"(scene: T
objects:
  - name: Enviroment
    components:
      - type: scenarioMovement
        currentSpeed: 20
)"));
    auto& section = *game.Get<scenarioMovement>("Enviroment");
    game.Frames();
    game.Seconds(1);
    section.RestartSpeed();  // two routines now, 1 s apart
    EXPECT_EQ(section.currentSpeed, 10.0f);
    // The extra 0.05 s puts this check and the later ones just past a beat, so frame rounding
    // can't decide the result.
    game.Seconds(2.05);  // the first routine's beat
    EXPECT_NEAR(section.currentSpeed, 11, 1e-4f);
    game.Seconds(1);  // the second's
    EXPECT_NEAR(section.currentSpeed, 12.1f, 1e-4f);
    game.Seconds(2);  // the first's again
    EXPECT_NEAR(section.currentSpeed, 13.31f, 1e-4f);
}

TEST(Barrier, SeededLayoutsKeepTheirCountsSlotsAndLanes) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // Seeded before the game is built, since the constructor already draws the layout.
        Random::InitState(seed);
        TrackGame game(kBarrier);
        const Barrier& b = *game.barrier;
        EXPECT_GE(b.newObs.size(), 3u);
        EXPECT_LE(b.newObs.size(), 5u);
        EXPECT_GE(b.newCoins.size(), 6u);
        EXPECT_LE(b.newCoins.size(), 9u);
        const float n = static_cast<float>(b.newObs.size());
        for (std::size_t i = 0; i < b.newObs.size(); ++i) {
            const GameObject& o = *b.newObs[i].get();
            EXPECT_TRUE(o.activeSelf());
            // Being children of the stretch is what makes the obstacles travel with it.
            EXPECT_EQ(o.transform().parent(), &game.Find("Stretch")->transform());
            const float z = o.transform().localPosition().z;
            // The 321 units are cut into one slot per obstacle, and each stands within one unit
            // past its slot's end. With three obstacles the first lies between 107 and 108, the
            // last between 321 and 322.
            const float end = 321 * static_cast<float>(i + 1) / n;
            EXPECT_GE(z, end);
            EXPECT_LE(z, end + 1);
            const float x = o.transform().position().x;
            if (o.GetComponent<ChangeLane>()) {
                EXPECT_TRUE(x == -4.6f || x == 0.0f || x == 4.6f) << x;
            } else {
                EXPECT_EQ(x, 2.0f);
            }
        }
        // Starts one gap early so that the loop's formula also fits the first remedy, which lies
        // between 10 and 40. Later ones follow the previous by 5 to 35: after one at 20, the next
        // is between 25 and 55.
        float last = 10 - 5;
        for (const Handle<GameObject>& c : b.newCoins) {
            const float d = c->transform().localPosition().z;
            EXPECT_GE(d, last + 5);
            EXPECT_LE(d, last + 5 + 30);
            last = d;
            const float x = c->transform().position().x;
            EXPECT_TRUE(x == -4.6f || x == 0.0f || x == 4.6f) << x;
        }
    }
}

TEST(Barrier, CountsAreDrawnFromTheRangeAndTruncated) {
    // (3, 5) gives 3 or 4, and 5 only when the draw is exactly 5.
    std::map<int, int> seen;
    // About 1000 draws fall on each of 3 and 4, so the bound of 800 leaves a wide margin for
    // chance.
    for (int i = 0; i < 2000; ++i) ++seen[TrackLayout::DrawCount({3, 5})];
    EXPECT_GT(seen[3], 800);
    EXPECT_GT(seen[4], 800);
    // Reading seen[5] adds the key with a zero when it was never drawn. The size check that
    // follows therefore takes it off again before expecting just 3 and 4.
    EXPECT_LT(seen[5], 5);
    EXPECT_EQ(seen.size() - (seen.count(5) ? 1 : 0), 2u);
    // Ranges content could get wrong: nothing below 0, never more than 1000.
    EXPECT_EQ(TrackLayout::DrawCount({-5, -1}), 0);
    EXPECT_EQ(TrackLayout::DrawCount({1e9f, 1e9f}), 1000);
}

TEST(Barrier, EmptyListsAndRangesMakeNothing) {
    TrackGame game(R"(            obstacles: []
            numOfObs: [3, 5]
            numOfCoins: [2, 2])");
    EXPECT_TRUE(game.barrier->newObs.empty());
    EXPECT_TRUE(game.barrier->newCoins.empty());  // no remedy template
    EXPECT_EQ(game.Find("Stretch")->transform().childCount(), 0u);
}

TEST(Barrier, TheRunnerSendsItAheadWithItsObjectsLaidOutAgain) {
    TrackGame game(kBarrier);
    GameObject& stretch = *game.Find("Stretch");
    // The same object is looked at again after the jump, so the test also shows that remedies are
    // reused and not replaced.
    GameObject& remedy = *game.barrier->newCoins[0].get();
    remedy.SetActive(false);  // collected
    const glm::vec3 before = stretch.transform().position();
    // The runner is added beside the running track; the stretch and remedy references from above
    // stay in use.
    ASSERT_TRUE(game.Build(R"(scene: Runner
objects:
  - name: Runner
    tag: Player
    position: [0, 0, 20]
    components:
      - type: CharacterController
)"));
    game.Seconds(3);  // the track brings the stretch to the runner
    const glm::vec3 after = stretch.transform().position();
    // The stretch starts at z 40 and comes at 10 units a second, so it meets the runner at z 20
    // after about two seconds. After three it would be near 10, and the jump puts it near 640.
    EXPECT_NEAR(after.z - (before.z - 30), 630, 1.0f);  // moved ~30 then jumped once
    EXPECT_EQ(after.x, before.x);
    EXPECT_TRUE(remedy.activeSelf());  // a collected remedy comes back
    // Every child belongs to one of the two lists, so nothing of the earlier layout may be left
    // under the stretch.
    EXPECT_EQ(game.barrier->newObs.size(), stretch.transform().childCount() - game.barrier->newCoins.size());
}

TEST(PowerUp, LaysItsLivesOutOnceOnLanes) {
    TrackGame game(kBarrier);
    const PowerUp& lives = *game.Get<PowerUp>("Lives");
    ASSERT_EQ(lives.newPowerUps.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const GameObject& p = *lives.newPowerUps[i].get();
        const float z = p.transform().localPosition().z;
        // Four lives share the 321 units, so the slots end at 80.25, 160.5, 240.75 and 321.
        const float end = 321 * static_cast<float>(i + 1) / 4;
        EXPECT_GE(z, end);
        EXPECT_LE(z, end + 1);
        // The lane is given to the child that carries the lane behaviour.
        const float x = p.transform().GetChild(0)->position().x;
        EXPECT_TRUE(x == -4.6f || x == 0.0f || x == 4.6f) << x;
    }
}

TEST(ChangeLane, EachLaneIsAsLikely) {
    GameHarness game;
    GameObject& o = game.world().CreateObject("Remedy");
    // The y and z values differ from each other and from zero, so a lane change that touched them
    // would show.
    o.transform().SetPosition({1, 2, 3});
    auto& lane = o.AddComponent<ChangeLane>();
    std::map<float, int> seen;
    for (int i = 0; i < 3000; ++i) {
        lane.PositionLane();
        ++seen[o.transform().position().x];
        EXPECT_EQ(o.transform().position().y, 2.0f);
        EXPECT_EQ(o.transform().position().z, 3.0f);
    }
    ASSERT_EQ(seen.size(), 3u);
    // With 3000 draws over three lanes the standard deviation is about 26, so 120 is far outside
    // normal chance.
    for (const auto& [x, n] : seen) EXPECT_NEAR(n, 1000, 120) << x;
}

TEST(Curver, FeedsTheBendingStrengthEveryFrame) {
    GameHarness game;
    GameObject& o = game.world().CreateObject("Curvatura");
    auto& curver = o.AddComponent<Curver>();
    // Set before the first frame, so the global value read below can only come from the component
    // passing on its field.
    curver.curveStrength = 0.004f;
    game.Frames();
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.004f);
    EXPECT_EQ(curver.m_CurveStrengthID, Shader::PropertyToID("_CurveStrength"));
}

}  // namespace
}  // namespace cid::test
