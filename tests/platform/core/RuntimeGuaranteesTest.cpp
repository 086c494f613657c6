// Promises of the runtime that behaviours build on without checking them: a handle
// never reaches a newer object that took its old target's slot, a behaviour switched
// off before its first frame starts only when switched on again, and a frame far too
// long runs at most the capped physics steps and forgets the rest.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/HookRecorder.h"
#include "platform/core/World.h"

namespace cid::test {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(RuntimeGuarantees, HandleToARemovedObjectStaysEmptyWhenItsSlotIsReused) {
    World world;
    GameObject& old = world.CreateObject("Old");
    const Handle<GameObject> toObject(old);
    const Handle<HookRecorder> toComponent(old.AddComponent<HookRecorder>());
    world.Destroy(old);
    world.Step(kFrame);
    ASSERT_FALSE(toObject);
    ASSERT_FALSE(toComponent);

    // New objects and components take the freed slots; none of them answers the old handles.
    std::set<std::uint32_t> taken;
    std::vector<Handle<GameObject>> fresh;
    for (int i = 0; i < 4; ++i) {
        GameObject& o = world.CreateObject("New");
        taken.insert(o.slotId().index);
        taken.insert(o.AddComponent<HookRecorder>().slotId().index);
        fresh.emplace_back(o);
    }
    ASSERT_TRUE(taken.count(toObject.slotId().index) && taken.count(toComponent.slotId().index));
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_EQ(toComponent.get(), nullptr);
    for (const auto& h : fresh) EXPECT_TRUE(h);
}

TEST(RuntimeGuarantees, BehaviourDisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    World world;
    HookRecorder& b = world.CreateObject("A").AddComponent<HookRecorder>();
    b.SetEnabled(false);
    HookRecorder::Log().clear();
    StepFrames(world, 3);
    EXPECT_TRUE(HookRecorder::Log().empty()) << HookRecorder::Log().front();

    b.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(HookRecorder::Log(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

// Physics steps of one frame, counted by a physics-step hook.
class StepCounter : public Behaviour {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST(RuntimeGuarantees, AVeryLongFrameRunsTheCappedStepsAndDropsTheBacklog) {
    World world;
    StepCounter& counter = world.CreateObject("Counter").AddComponent<StepCounter>();
    world.Step(kFrame);  // the start pass
    const Time& time = world.time();
    ASSERT_EQ(time.fixedDeltaTime, 0.02f);
    ASSERT_EQ(time.maximumStepsPerFrame, 8);

    counter.steps = 0;
    world.Step(5.0);  // 250 steps' worth
    EXPECT_EQ(counter.steps, time.maximumStepsPerFrame);

    // The next ordinary frame owes nothing from the long one: at most one step.
    counter.steps = 0;
    world.Step(kFrame);
    EXPECT_LE(counter.steps, 1);
    for (int i = 0; i < 59; ++i) world.Step(kFrame);
    EXPECT_LE(counter.steps, 51);  // one second of frames, 50 steps, plus what was left
}

}  // namespace
}  // namespace cid::test
