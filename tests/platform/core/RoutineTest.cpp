/*
 * Checks when coroutines started on a behaviour resume, and what ends them early. Runner's
 * routines write lines to events around their waits, some with the frame or physics-step count, so
 * a test starts one, steps the world and compares the whole list. Deactivating or destroying the
 * object drops its routines, while disabling only the behaviour does not. A new Fixture gives each
 * case its own world and fresh counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/HookRecorder.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace cid::test {
namespace {

using ::testing::ElementsAre;

class Runner : public Behaviour {
public:
    std::vector<std::string> events;

    Routine Timed(double seconds) {
        events.push_back("begin");
        co_await WaitForSeconds(seconds);
        events.push_back("after " + std::to_string(world().time().frameCount));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            events.push_back("frame " + std::to_string(world().time().frameCount));
        }
    }
    Routine Inner() {
        events.push_back("inner");
        co_await NextFrame();
        events.push_back("inner done");
    }
    Routine Outer() {
        events.push_back("outer");
        co_await Inner();
        events.push_back("outer done");
    }
    Routine DeactivatesItself() {
        events.push_back("step");
        co_await NextFrame();
        gameObject().SetActive(false);
        events.push_back("still in step");
        co_await NextFrame();
        events.push_back("never");
    }
    Routine Physics() {
        co_await WaitForFixedUpdate();
        events.push_back("fixed " + std::to_string(world().time().fixedStepCount));
    }
};

struct Fixture {
    World world;
    // world is declared first because members are initialised in that order and this initialiser
    // uses it.
    Runner& runner = world.CreateObject("R").AddComponent<Runner>();
};

TEST(Routine, FirstStepRunsInsideStart) {
    Fixture f;
    // No frame is stepped here: the routine runs up to its first co_await inside this call.
    f.runner.StartCoroutine(f.runner.Timed(1));
    EXPECT_THAT(f.runner.events, ElementsAre("begin"));
}

TEST(Routine, TimedWaitResumesOnFirstFrameAfterScaledTime) {
    struct Case {
        float scale;
        double seconds;
        const char* expected;
    };
    // At 60 frames a second 0.5 s takes 30 frames, or 60 at half scale, where each frame adds only
    // 1/120 s. A wait of 0 still lasts until the next frame.
    for (const Case& c : {Case{1, 0.5, "after 30"}, Case{0.5f, 0.5, "after 60"}, Case{1, 0, "after 1"}}) {
        Fixture f;
        f.world.time().timeScale = c.scale;
        f.runner.StartCoroutine(f.runner.Timed(c.seconds));
        StepFrames(f.world, 100);
        EXPECT_THAT(f.runner.events, ElementsAre("begin", c.expected)) << c.scale << " " << c.seconds;
    }
}

TEST(Routine, TimeScaleZeroHoldsTimedWaitsButNotFrameWaits) {
    Fixture f;
    f.world.time().timeScale = 0;
    f.runner.StartCoroutine(f.runner.Timed(0.1));
    f.runner.StartCoroutine(f.runner.Frames(2));
    StepFrames(f.world, 20);
    EXPECT_THAT(f.runner.events, ElementsAre("begin", "frame 1", "frame 2"));
    f.world.time().timeScale = 1;
    StepFrames(f.world, 7);
    // The 20 frames at scale 0 count as frames but add no time; 0.1 s then takes 6 frames of 1/60
    // s, so the wait ends on frame 20 + 6 = 26.
    EXPECT_THAT(f.runner.events, ElementsAre("begin", "frame 1", "frame 2", "after 26"));
}

TEST(Routine, NestedRoutineRunsToItsEndFirst) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.Outer());
    EXPECT_THAT(f.runner.events, ElementsAre("outer", "inner"));
    f.world.Step(1.0 / 60);
    // Inner's end resumes Outer in the same frame, with no extra wait.
    EXPECT_THAT(f.runner.events, ElementsAre("outer", "inner", "inner done", "outer done"));
    EXPECT_EQ(f.world.routines().count(), 0u);
}

TEST(Routine, DroppedWhenObjectDeactivatedAndNotResumedOnReactivation) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.Frames(5));
    f.world.Step(1.0 / 60);
    f.runner.gameObject().SetActive(false);
    // Switched back on before another frame passes, so a routine that was merely paused would go
    // on to frame 2.
    f.runner.gameObject().SetActive(true);
    StepFrames(f.world, 5);
    EXPECT_THAT(f.runner.events, ElementsAre("frame 1"));
    EXPECT_EQ(f.world.routines().count(), 0u);
}

TEST(Routine, DisablingTheBehaviourKeepsItsRoutines) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.Frames(2));
    f.runner.SetEnabled(false);
    StepFrames(f.world, 2);
    EXPECT_THAT(f.runner.events, ElementsAre("frame 1", "frame 2"));
}

TEST(Routine, DroppedWithItsBehaviour) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.Frames(5));
    f.world.Destroy(f.runner.gameObject());
    StepFrames(f.world, 3);
    EXPECT_EQ(f.world.routines().count(), 0u);
}

TEST(Routine, RoutineThatDeactivatesItsOwnObjectFinishesItsStepSafely) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.DeactivatesItself());
    StepFrames(f.world, 3);
    EXPECT_THAT(f.runner.events, ElementsAre("step", "still in step"));
    EXPECT_EQ(f.world.routines().count(), 0u);
}

TEST(Routine, StopCoroutineStopsOnlyThatOne) {
    Fixture f;
    RoutineHandle a = f.runner.StartCoroutine(f.runner.Frames(3));
    f.runner.StartCoroutine(f.runner.Timed(0.01));
    f.runner.StopCoroutine(a);
    StepFrames(f.world, 3);
    // 0.01 s is less than one frame, so that wait ends on frame 1.
    EXPECT_THAT(f.runner.events, ElementsAre("begin", "after 1"));
}

TEST(Routine, PhysicsStepWaitResumesAfterTheNextStep) {
    Fixture f;
    f.runner.StartCoroutine(f.runner.Physics());
    // Physics steps are 0.02 s by default: the first 0.01 s is too little for one, and the second
    // completes it.
    f.world.Step(0.01);
    EXPECT_TRUE(f.runner.events.empty());
    f.world.Step(0.01);
    EXPECT_THAT(f.runner.events, ElementsAre("fixed 1"));
}

}  // namespace
}  // namespace cid::test
