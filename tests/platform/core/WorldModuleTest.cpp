// Services of a world: found by type, called only at the points they take, in the
// order they were added, made on first use; a second service of one type is a
// programming error the sanitised build stops at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace cid::test {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Early : public WorldModule {
public:
    void OnInput(World&) override { Calls().push_back("Early.OnInput"); }
    void OnEndOfFrame(World&) override { Calls().push_back("Early.OnEndOfFrame"); }
};

class Late : public WorldModule {
public:
    explicit Late(World& world) : world_(world) {}
    void OnInput(World&) override { Calls().push_back("Late.OnInput"); }
    void OnPhysicsStep(World& w) override { Calls().push_back(&w == &world_ ? "Late.OnPhysicsStep" : "elsewhere"); }

private:
    World& world_;
};

TEST(WorldModule, ServicesRunAtTheirPointsInTheOrderAdded) {
    Calls().clear();
    World world;
    Early& early = world.AddModule(std::make_unique<Early>());
    EXPECT_EQ(world.module<Early>(), &early);
    EXPECT_EQ(world.module<Late>(), nullptr);
    Late& late = world.Get<Late>();
    EXPECT_EQ(&world.Get<Late>(), &late) << "made once, then found";

    world.Step(0.02);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Late.OnPhysicsStep", "Early.OnInput", "Late.OnInput",
                                                 "Early.OnEndOfFrame"}));
}

#ifdef NDEBUG
TEST(WorldModule, ASecondServiceOfATypeStopsTheSanitisedBuild) {
    GTEST_SKIP() << "the runtime's assertions are compiled out of the optimised build";
}
#else
TEST(WorldModuleDeathTest, ASecondServiceOfATypeStopsTheSanitisedBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            World world;
            world.AddModule(std::make_unique<Early>());
            world.AddModule(std::make_unique<Early>());
        },
        "runtime invariant broken: a world has at most one service of a type");
}
#endif

}  // namespace
}  // namespace cid::test
