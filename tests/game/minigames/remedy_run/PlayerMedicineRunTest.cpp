/*
 * Checks how the runner answers swipes, contacts and passing time: lanes, jumps, lives, pickups
 * and the end of a run. Every test builds its own RunGame; Swipe goes through the touch input and
 * Touch sets a tagged trigger on the runner, and the results are read from the runner, the rules,
 * the animator and the played sounds. Order and timing matter, because input or contacts are
 * ignored during a lane change, the short invincible window after a hit or a shown tutorial. Tests
 * therefore let time pass between actions, or deliberately do not.
 */
#include <gtest/gtest.h>

#include "RemedyRunScene.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputModule.h"

namespace cid::test {
namespace {

// Goes into the scene as an extra root object, so its indentation has to match the list under
// "objects:".
constexpr const char* kTutorial = R"(  - name: Tutorial
    tag: Tutorial
    components:
      - type: RectTransform
)";

TEST(PlayerMedicineRun, StartsRunningInTheMiddleLaneWithAllItsLives) {
    RunGame game;
    EXPECT_EQ(game.runner->currentLife, 5);
    EXPECT_EQ(game.runner->currentLane, 0);
    const Animator& anim = *game.Get<Animator>("Runner");
    EXPECT_EQ(anim.GetFloat("Speed_f"), 1.0f);
    EXPECT_TRUE(anim.GetBool("Run_b"));
}

// The distance is rounded to whole pixels, halves to the even number, before it is compared: a
// rounded 1 is too short and a rounded 2 is enough. The sign of dx picks the side, and a positive
// dy means up.
TEST(PlayerMedicineRun, SwipesCountOnlyPastTheThresholdAndTheLargerAxisDecides) {
    const struct {
        const char* what;
        float dx, dy;
        int lane;
        bool jumping;
    } cases[] = {
        {"1.4 px rounds to 1: not more than the threshold", 1.4f, 0, 0, false},
        {"1.5 px rounds to 2", 1.5f, 0, 1, false},
        {"2.5 px rounds to 2 (halves to even)", -2.5f, 0, -1, false},
        {"0.5 up rounds to 0", 0, 0.5f, 0, false},
        {"a tie counts as vertical: up jumps", 5, 5, 0, true},
        {"a tie downwards does nothing", 5, -5, 0, false},
        {"down does nothing", 0, -30, 0, false},
        {"sideways beats a smaller vertical", 30, 12, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game per row, since a lane change or jump begun by one row would swallow the next
        // row's swipe.
        RunGame game;
        game.Swipe(c.dx, c.dy);
        EXPECT_EQ(game.runner->currentLane, c.lane);
        EXPECT_EQ(game.runner->jumping, c.jumping);
    }
}

TEST(PlayerMedicineRun, ALaneChangeEndsJustPastTheLaneAndBlocksSwipesUntilThen) {
    RunGame game;
    game.Swipe(40, 0);
    EXPECT_TRUE(game.runner->isMoving);
    game.Swipe(-40, 0);  // during the change: ignored
    EXPECT_EQ(game.runner->currentLane, 1);
    // At 10 units per second the 4.5 units to the next lane take 0.45 s, so the change is over by
    // now.
    game.Seconds(0.5);
    EXPECT_FALSE(game.runner->isMoving);
    EXPECT_GT(game.x(), 4.5f);
    // The runner stops on the first frame past the lane and is not snapped back. It can overshoot
    // by at most one frame's step, 10 / 60 = 0.167, plus a little for rounding.
    EXPECT_LT(game.x(), 4.5f + 10.0f / 60.0f + 1e-4f);
    // At the right edge a swipe to the right starts nothing.
    game.Swipe(40, 0);
    EXPECT_FALSE(game.runner->isMoving);
    EXPECT_EQ(game.runner->currentLane, 1);
    game.Swipe(-40, 0);
    game.Seconds(0.6);
    EXPECT_EQ(game.runner->currentLane, 0);
    EXPECT_LT(game.x(), 0.0f);
    EXPECT_GT(game.x(), -10.0f / 60.0f - 1e-4f);
}

// The wall's near face is at x = 2 - 0.25 = 1.75, so the runner can never reach the lane at 4.5.
// The change has to end by time instead, or isMoving would stay set and block every later swipe.
TEST(PlayerMedicineRun, ALaneChangeHeldBackByAWallGivesUp) {
    RunGame game(R"(  - name: Wall
    position: [2, 1, 0]
    components:
      - type: BoxCollider
        size: [0.5, 4, 4]
)");
    game.Swipe(40, 0);
    game.Seconds(1);
    EXPECT_FALSE(game.runner->isMoving);
    EXPECT_EQ(game.runner->currentLane, 0);  // it stays where it is
    game.Swipe(-40, 0);                      // and plays on
    EXPECT_EQ(game.runner->currentLane, -1);
}

TEST(PlayerMedicineRun, AJumpRisesUntilTheScenarioAndAllowsALaneChange) {
    RunGame game;
    game.Swipe(0, 40);
    EXPECT_TRUE(game.runner->jumping);
    EXPECT_TRUE(game.Get<Animator>("Runner")->GetBool("Jump_b"));
    EXPECT_EQ(game.Played("jump"), 1u);
    game.Swipe(0, 40);  // a second jump: nothing
    EXPECT_EQ(game.Played("jump"), 1u);
    game.Swipe(40, 0);  // sideways during a jump
    EXPECT_EQ(game.runner->currentLane, 1);
    const float height = game.world().Find("Runner")->transform().position().y;
    EXPECT_GT(height, 0.3f);
    // A contact tagged "Scenario" is what ends the rise; from then on the runner falls.
    game.Touch("Scenario");
    EXPECT_FALSE(game.runner->jumping);
    EXPECT_FALSE(game.Get<Animator>("Runner")->GetBool("Jump_b"));
    game.Seconds(1.5);  // it falls back to the ground
    EXPECT_NEAR(game.world().Find("Runner")->transform().position().y, 0, 0.05f);
}

TEST(PlayerMedicineRun, AJumpThatMeetsNoScenarioStopsRisingAfterTwoSeconds) {
    RunGame game;
    game.Swipe(0, 40);
    game.Seconds(1.9);
    EXPECT_TRUE(game.runner->jumping);
    // Together with the 1.9 s before, this makes 2.1 s, so the limit of the rise is pinned between
    // the two checks.
    game.Seconds(0.2);
    EXPECT_FALSE(game.runner->jumping);
    const float top = game.world().Find("Runner")->transform().position().y;
    // The bound is a rise of 6 units per second for slightly more than two seconds, 12.3 units.
    EXPECT_LT(top, 6 * 2.05f);
    game.Seconds(3);
    EXPECT_NEAR(game.world().Find("Runner")->transform().position().y, 0, 0.05f);
}

TEST(PlayerMedicineRun, WhileTheTutorialIsShownNothingMovesTheRunner) {
    RunGame game(kTutorial);
    game.Swipe(40, 0);
    game.Swipe(0, 40);
    EXPECT_EQ(game.runner->currentLane, 0);
    EXPECT_FALSE(game.runner->jumping);
    game.world().Find("Tutorial")->SetActive(false);
    game.Swipe(0, 40);
    EXPECT_TRUE(game.runner->jumping);
    // Shown again mid-jump: the rise holds, and goes on once it is closed.
    GameObject* tutorial = game.runner->tutorial.get();
    tutorial->SetActive(true);
    const float held = game.world().Find("Runner")->transform().position().y;
    game.Frames(10);
    // Exact equality is meant: while the tutorial is up the runner neither rises nor sinks.
    EXPECT_EQ(game.world().Find("Runner")->transform().position().y, held);
    tutorial->SetActive(false);
    game.Frames(10);
    EXPECT_GT(game.world().Find("Runner")->transform().position().y, held);
}

TEST(PlayerMedicineRun, RemediesAreCountedAndHidden) {
    RunGame game;
    GameObject& remedy = game.Touch("Coin");
    // The tag sits on the child collider, but it is the parent, the whole pickup, that has to be
    // hidden.
    EXPECT_FALSE(remedy.activeSelf());
    EXPECT_EQ(game.runner->remedies, 1);
    EXPECT_EQ(game.Shown("Count"), "1/70");
    EXPECT_EQ(game.Played("coin"), 1u);
}

TEST(PlayerMedicineRun, AnExtraLifeIsTakenOnlyBelowFiveLives) {
    RunGame game;
    GameObject& full = game.Touch("Health");
    EXPECT_TRUE(full.activeSelf());  // left where it is, silently
    EXPECT_EQ(game.Played("levelup"), 0u);
    game.Touch("Lethal");
    // Without this pause the next contact would fall into the invincible window and the extra life
    // would be ignored.
    game.Seconds(0.2);
    EXPECT_EQ(game.runner->currentLife, 4);
    GameObject& life = game.Touch("Health");
    EXPECT_FALSE(life.activeSelf());
    EXPECT_EQ(game.runner->currentLife, 5);
    EXPECT_EQ(game.Played("levelup"), 1u);
    EXPECT_TRUE(game.Logged("5"));
}

TEST(PlayerMedicineRun, AHitTakesALifeResetsTheTrackAndIgnoresContactsForAMoment) {
    RunGame game;
    // Both sections are set above their starting speed so that the reset to 10 can be seen.
    game.track->currentSpeed = 20;
    game.track2->currentSpeed = 20;
    game.Touch("Lethal");
    EXPECT_EQ(game.runner->currentLife, 4);
    EXPECT_EQ(game.track->currentSpeed, 10.0f);
    EXPECT_EQ(game.track2->currentSpeed, 10.0f);
    EXPECT_EQ(game.Played("bump"), 1u);
    EXPECT_TRUE(game.runner->invincible);
    EXPECT_EQ(game.Heart(4), Color(1, 1, 1, 1));
    EXPECT_EQ(game.Heart(5), Color(0, 0, 0, 1));
    // Inside the window every contact is ignored.
    game.Touch("Lethal");
    game.Touch("Coin");
    EXPECT_EQ(game.runner->currentLife, 4);
    EXPECT_EQ(game.runner->remedies, 0);
    game.Seconds(0.12);
    EXPECT_FALSE(game.runner->invincible);
    game.Touch("Lethal");
    EXPECT_EQ(game.runner->currentLife, 3);
}

TEST(PlayerMedicineRun, TheLastLifeEndsTheRunWithTheDeathAnimation) {
    RunGame game;
    game.runner->currentLife = 1;
    game.Touch("Lethal");
    EXPECT_EQ(game.runner->currentLife, 0);
    // The last hit opens no invincible window: the run is over instead.
    EXPECT_FALSE(game.runner->invincible);
    const Animator& anim = *game.Get<Animator>("Runner");
    EXPECT_TRUE(anim.GetBool("Death_b"));
    EXPECT_EQ(anim.GetInteger("DeathType_int"), 1);
    EXPECT_TRUE(game.rules->lost());
    EXPECT_TRUE(game.Active("Lost"));
    EXPECT_EQ(game.world().time().timeScale, 0.0f);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(game.Heart(i), Color(0, 0, 0, 1)) << i;
}

TEST(PlayerMedicineRun, AfterTheRunIsOverContactsAreIgnored) {
    RunGame game;
    // Lowers the goal so that a single remedy wins the run.
    game.rules->maxRemedyCount = 1;
    game.Touch("Coin");
    ASSERT_TRUE(game.rules->victoryCondition);
    game.world().time().timeScale = 1;  // even should something start time again
    game.Touch("Lethal");
    EXPECT_EQ(game.runner->currentLife, 5);
    EXPECT_FALSE(game.rules->lost());
}

}  // namespace
}  // namespace cid::test
