/*
 * Runs small worlds frame by frame and checks what scene loads, template copies and world dumps
 * leave behind. Two scenes are registered through builder callbacks; a load request names one of
 * them, and stepping the world carries the switch out. HookRecorder components write each hook
 * call to one static log, and the exact order of its entries is what several tests compare. The
 * log is therefore cleared just before the frame under test. The last test needs no log: it
 * compares two complete dumps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/HookRecorder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"

namespace cid::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Inside this namespace the function hides the class cid::Log, so the message log has to be
// written with its full name.
std::vector<std::string>& Log() { return HookRecorder::Log(); }

// Describes an object with one HookRecorder and no children. The caller owns the result and moves
// it into a scene's roots or a parent's children.
std::unique_ptr<ObjectDesc> Desc(std::string name, bool active = true) {
    auto d = std::make_unique<ObjectDesc>();
    d->name = std::move(name);
    d->active = active;
    d->components.push_back({&TypeOf<HookRecorder>(), {}, 0});
    return d;
}

// Order of registration matters: "First" gets index 0 and "Second" index 1, and the tests use both
// names and indices.
void AddTwoScenes(World& world) {
    world.Get<SceneManager>().AddScene("First", [](World& w) {
        w.CreateObject("InFirst").AddComponent<HookRecorder>();
        return true;
    });
    world.Get<SceneManager>().AddScene("Second", [](World& w) {
        SceneDesc scene;
        scene.roots.push_back(Desc("X"));
        scene.roots.push_back(Desc("Y"));
        // An inactive object must run no creation hooks, so its name is missing from every
        // expected list.
        scene.roots.push_back(Desc("Sleeping", false));
        ObjectBuilder::BuildScene(w, scene);
        return true;
    });
}

TEST(SceneManager, BlockingLoadSwitchesAtEndOfFrameAndKeepsSurvivors) {
    World world;
    AddTwoScenes(world);
    ASSERT_TRUE(world.Get<SceneManager>().LoadSceneImmediate("First"));
    // It carries no HookRecorder, so it survives the switch without adding entries to the log.
    auto& keeper = world.CreateObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    // This frame uses up InFirst's Start, so that the log cleared below begins with a plain
    // Update.
    world.Step(1.0 / 60);
    Log().clear();

    world.Get<SceneManager>().LoadScene("Second");
    // The request alone changes nothing: the old scene still gets its whole Update and LateUpdate
    // in the next step.
    EXPECT_EQ(world.Get<SceneManager>().activeSceneName(), "First");
    world.time().fixedDeltaTime = 1;  // no physics step in these frames
    world.Step(1.0 / 60);
    // The old scene goes, then every new object has its creation hooks before any first frame.
    EXPECT_THAT(Log(), ElementsAre("InFirst.Update", "InFirst.LateUpdate", "InFirst.OnDisable", "InFirst.OnDestroy",
                                   "X.Awake", "X.OnEnable", "Y.Awake", "Y.OnEnable"));
    EXPECT_EQ(world.Get<SceneManager>().activeSceneName(), "Second");
    EXPECT_EQ(world.Get<SceneManager>().activeSceneIndex(), 1);
    EXPECT_EQ(world.Find("Keeper"), &keeper);
    EXPECT_EQ(world.Find("InFirst"), nullptr);
    Log().clear();
    // Start waits for the first full frame, and every Start comes before the first Update.
    world.Step(1.0 / 60);
    EXPECT_THAT(Log(), ElementsAre("X.Start", "Y.Start", "X.Update", "Y.Update", "X.LateUpdate", "Y.LateUpdate"));
}

TEST(SceneManager, BackgroundLoadReportsProgressThenSwitches) {
    World world;
    AddTwoScenes(world);
    world.Get<SceneManager>().LoadSceneImmediate("First");
    auto op = world.Get<SceneManager>().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->isDone()) {
        // The loop body is entered only while the load is unfinished, so the old scene must still
        // be the active one.
        EXPECT_EQ(world.Get<SceneManager>().activeSceneName(), "First");
        world.Step(1.0 / 60);
        progress.push_back(op->progress());
        // Ends the test if the load never finishes: the tenth frame fails here instead of looping
        // forever.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // At least two frames show that the load was spread out and not done in one step.
    EXPECT_GT(progress.size(), 1u);
    EXPECT_EQ(world.Get<SceneManager>().activeSceneName(), "Second");
}

TEST(SceneManager, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    World world;
    AddTwoScenes(world);
    world.Get<SceneManager>().LoadSceneImmediate("First");
    world.Get<SceneManager>().LoadScene("Nowhere");
    // Only indices 0 and 1 exist, so 7 is refused just like an unknown name.
    world.Get<SceneManager>().LoadScene(7);
    EXPECT_EQ(world.Get<SceneManager>().LoadSceneAsync("Nowhere"), nullptr);
    world.Step(1.0 / 60);
    EXPECT_EQ(world.Get<SceneManager>().activeSceneName(), "First");
    EXPECT_NE(world.Find("InFirst"), nullptr);
    EXPECT_TRUE(cid::Log::Contains("Nowhere"));
}

TEST(ObjectBuilder, CopiesGetTheSuffixAndAllCreationHooksFirst) {
    World world;
    ObjectTemplate t;
    t.name = "Coin";
    t.root = Desc("Coin");
    t.root->children.push_back(Desc("Shine"));
    t.root->children.push_back(Desc("Hidden", false));
    // The quaternion takes w first, so this is no rotation.
    GameObject* copy = Instantiate(world, t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    EXPECT_EQ(std::string("(Clone)").size(), 7u);
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name(), "Shine");
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    // Only the root gets the suffix. The parent's hooks come before its child's, and "Hidden" has
    // none.
    EXPECT_THAT(Log(), ElementsAre("Coin(Clone).Awake", "Coin(Clone).OnEnable", "Shine.Awake", "Shine.OnEnable"));
}

class Wanderer : public Behaviour {
public:
    void Update() override {
        // The step in x depends on the frame number alone: frame 9 gives 9 % 7 = 2, so 0.2.
        // Nothing random or clock-based enters the run.
        transform().Translate({0.1f * static_cast<float>(world().time().frameCount % 7), 0, 0.05f});
        // Objects are created in the middle of an update, so the order of creation is also part of
        // what the dump must repeat.
        if (world().time().frameCount % 10 == 0) world().CreateObject("Spawn");
    }
};

TEST(WorldDump, SameSceneRunTwiceGivesTheSameHash) {
    // Each call builds and destroys its own world, so state carried over from the first run would
    // show up as a difference in the second.
    auto run = [] {
        World world;
        for (int i = 0; i < 5; ++i) world.CreateObject("W" + std::to_string(i)).AddComponent<Wanderer>();
        StepFrames(world, 120);
        return std::make_pair(WorldDump::Hash(world), WorldDump::ToJson(world));
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Two empty dumps would also be equal; this proves that the objects are really in there.
    EXPECT_NE(a.second.find("\"name\": \"W0\""), std::string::npos);
}

}  // namespace
}  // namespace cid::test
