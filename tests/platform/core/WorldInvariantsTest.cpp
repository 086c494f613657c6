// Guarantees the game relies on without thinking about them: a stale handle never
// reaches a newer object, a disabled behaviour waits for its first frame until it is
// enabled, and a very long frame does not leave physics steps owed to the next ones.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

class StartCounter : public Behaviour {
public:
    int starts = 0;
    int updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

TEST(WorldInvariants, AHandleToARemovedObjectStaysEmptyAfterItsSlotIsReused) {
    GameHarness game;
    World& world = game.world();
    GameObject& gone = world.CreateObject("Gone");
    const Handle<GameObject> stale(gone);
    const Handle<StartCounter> staleBehaviour(gone.AddComponent<StartCounter>());
    world.Destroy(gone);
    game.Frames();
    ASSERT_FALSE(stale);

    // New objects take the freed slots back; the old handles must not see them.
    bool objectSlotReused = false, behaviourSlotReused = false;
    for (int i = 0; i < 8 && !(objectSlotReused && behaviourSlotReused); ++i) {
        GameObject& fresh = world.CreateObject("Fresh");
        const StartCounter& counter = fresh.AddComponent<StartCounter>();
        objectSlotReused = objectSlotReused || fresh.slotId().index == stale.slotId().index;
        behaviourSlotReused = behaviourSlotReused || counter.slotId().index == staleBehaviour.slotId().index;
    }
    ASSERT_TRUE(objectSlotReused && behaviourSlotReused) << "the test needs the slots taken again";
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(staleBehaviour.get(), nullptr);
    EXPECT_FALSE(stale.alive());
}

TEST(WorldInvariants, ABehaviourDisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    GameHarness game;
    GameObject& o = game.world().CreateObject("Late");
    StartCounter& counter = o.AddComponent<StartCounter>();
    counter.SetEnabled(false);
    game.Frames(3);
    EXPECT_EQ(counter.starts, 0);
    EXPECT_EQ(counter.updates, 0);

    counter.SetEnabled(true);
    game.Frames();
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.updates, 1);
    counter.SetEnabled(false);
    counter.SetEnabled(true);
    game.Frames(2);
    EXPECT_EQ(counter.starts, 1) << "a first frame happens once";
}

TEST(WorldInvariants, AVeryLongFrameRunsTheCappedStepsAndDropsTheRest) {
    GameHarness game;
    World& world = game.world();
    const int cap = world.time().maximumStepsPerFrame;
    world.Step(10.0);  // five hundred steps' worth
    EXPECT_EQ(world.time().fixedStepCount, static_cast<std::uint64_t>(cap));
    world.Step(world.time().fixedDeltaTime);
    EXPECT_EQ(world.time().fixedStepCount, static_cast<std::uint64_t>(cap) + 1) << "nothing owed from the long frame";
    game.Seconds(1);
    EXPECT_EQ(world.time().fixedStepCount, static_cast<std::uint64_t>(cap) + 1 + 50);
}

}  // namespace
}  // namespace cid::test
