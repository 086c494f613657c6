/*
 * Steps small worlds by hand and checks which behaviour hooks run and in what order, along with
 * physics step counts, deferred removal, lookups and transform placement. HookRecorder behaviours
 * write "object.hook" lines into one shared log, which the tests compare with an expected list. A
 * case that cares about a moment pushes "--" into the log there, and one that leaves out the
 * creation hooks clears the log after them. World::Step drives the frames, with the length of the
 * frame given as its argument.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/HookRecorder.h"
#include "platform/core/World.h"

namespace cid::test {
namespace {

using ::testing::ElementsAreArray;

std::vector<std::string>& Log() { return HookRecorder::Log(); }

// One row of the hook table: act drives a new world, and expected is what Log() must hold
// afterwards, "--" markers included.
struct HookCase {
    const char* name;
    std::function<void(World&)> act;
    std::vector<std::string> expected;
};

class HookOrder : public ::testing::TestWithParam<HookCase> {};

// Physics steps fall on some frames only; cases about other hooks leave them out.
std::vector<std::string> WithoutFixedSteps(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& e : log)
        if (e.find(".FixedUpdate") == std::string::npos) out.push_back(e);
    return out;
}

TEST_P(HookOrder, Matches) {
    World world;
    GetParam().act(world);
    // The case name picks the comparison: with "Physics" in it the raw log is compared, otherwise
    // the FixedUpdate lines are dropped first. Renaming the physics case without that word would
    // filter out the "A.FixedUpdate" it expects.
    const bool physics = std::string(GetParam().name).find("Physics") != std::string::npos;
    EXPECT_THAT(physics ? Log() : WithoutFixedSteps(Log()), ElementsAreArray(GetParam().expected));
}

const HookCase kHookCases[] = {
    {"ActiveObjectGetsCreationHooksAtOnceAndStartNextFrame",
     [](World& w) {
         w.CreateObject("A").AddComponent<HookRecorder>();
         Log().push_back("--");
         w.Step(1.0 / 60);
     },
     {"A.Awake", "A.OnEnable", "--", "A.Start", "A.Update", "A.LateUpdate"}},
    {"PhysicsStepsComeBeforeFrameHooksOnceStarted",
     [](World& w) {
         // Both frames last exactly one physics step. The first step runs before A has started and
         // so logs nothing for it; the second comes ahead of that frame's Update.
         w.CreateObject("A").AddComponent<HookRecorder>();
         Log().clear();
         w.Step(0.02);
         w.Step(0.02);
     },
     {"A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"InactiveObjectWaitsForActivation",
     [](World& w) {
         auto& o = w.CreateObject("A");
         o.SetActive(false);
         o.AddComponent<HookRecorder>();
         w.Step(1.0 / 60);
         Log().push_back("--");
         o.SetActive(true);
         w.Step(1.0 / 60);
     },
     {"--", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"DisabledBehaviourGetsAwakeOnly",
     [](World& w) {
         auto& o = w.CreateObject("A");
         // The object is made inactive before the component arrives, because adding it to an
         // active object would run Awake and OnEnable at once, before SetEnabled(false) could be
         // called.
         o.SetActive(false);
         auto& r = o.AddComponent<HookRecorder>();
         r.SetEnabled(false);
         o.SetActive(true);
         w.Step(1.0 / 60);
         Log().push_back("--");
         r.SetEnabled(true);
         w.Step(1.0 / 60);
     },
     {"A.Awake", "--", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"DeactivateAndReactivateNeverRepeatsAwakeOrStart",
     [](World& w) {
         auto& o = w.CreateObject("A");
         o.AddComponent<HookRecorder>();
         w.Step(1.0 / 60);
         Log().clear();
         // The frame stepped while A is inactive must add nothing, so the list goes straight from
         // OnDisable to OnEnable. The last frame then runs Update without a second Start.
         o.SetActive(false);
         w.Step(1.0 / 60);
         o.SetActive(true);
         w.Step(1.0 / 60);
     },
     {"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}},
    {"ChildrenFollowTheParentsActivation",
     [](World& w) {
         auto& parent = w.CreateObject("P");
         auto& child = w.CreateObject("C", &parent.transform());
         // The child gets its recorder before the parent does, so the expected order, P before C,
         // comes from the hierarchy and not from the order of adding. No frame is stepped: the
         // hooks run inside SetActive.
         child.AddComponent<HookRecorder>();
         parent.AddComponent<HookRecorder>();
         Log().clear();
         parent.SetActive(false);
         parent.SetActive(true);
     },
     {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"RemovalRunsDisabledThenRemovalAtEndOfFrame",
     [](World& w) {
         auto& o = w.CreateObject("A");
         o.AddComponent<HookRecorder>();
         w.Step(1.0 / 60);
         Log().clear();
         // Destroy only marks the object, so nothing is logged before "--". The frame that follows
         // gives it no Update, just OnDisable and OnDestroy.
         w.Destroy(o);
         Log().push_back("--");
         w.Step(1.0 / 60);
     },
     {"--", "A.OnDisable", "A.OnDestroy"}},
    {"SceneOrderIsDepthFirst",
     [](World& w) {
         auto& a = w.CreateObject("A");
         w.CreateObject("B");
         w.CreateObject("A1", &a.transform());
         // Recorders are added in the order A, B, A1 while the hooks are expected as A, A1, B. The
         // whole scene finishes Update before the first LateUpdate.
         for (const char* n : {"A", "B", "A1"}) w.Find(n)->AddComponent<HookRecorder>();
         w.Step(1.0 / 60);
         Log().clear();
         w.Step(1.0 / 60);
     },
     {"A.Update", "A1.Update", "B.Update", "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate"}},
};

// The case name becomes part of the test's name, so it must be unique in the table and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(World, HookOrder, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    double dt;
    float timeScale;
    int frames;
    std::uint64_t steps;
};

TEST(WorldPhysicsSteps, FixedStepsFollowScaledTime) {
    // A step lasts 0.02 s of scaled time and a remainder is carried over. One frame of 0.05 gives
    // 2 steps with 0.01 left, six frames of 1/60 give 0.1 / 0.02 = 5, and 0.04 at half speed gives
    // 1. A frame of 1.0 is worth 50 steps but stops at the cap of 8.
    const StepCase cases[] = {
        {0.02, 1, 1, 1}, {0.05, 1, 1, 2}, {1.0 / 60, 1, 6, 5}, {1.0 / 60, 1, 60, 50},
        {0.1, 0, 10, 0}, {0.04, 0.5f, 1, 1}, {1.0, 1, 1, 8},
    };
    for (const StepCase& c : cases) {
        World world;
        world.time().timeScale = c.timeScale;
        StepFrames(world, c.frames, c.dt);
        EXPECT_EQ(world.time().fixedStepCount, c.steps) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

// Creates one recorded object from inside its first Update; the flag keeps later frames from
// creating more.
class Spawner : public Behaviour {
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            world().CreateObject("Spawned").AddComponent<HookRecorder>();
        }
    }
    bool spawned = false;
};

TEST(World, ObjectCreatedDuringFrameStartsNextFrame) {
    World world;
    world.CreateObject("S").AddComponent<Spawner>();
    world.Step(1.0 / 60);
    // Creation hooks run at once even in the middle of an Update. The new object gets no
    // LateUpdate in this frame, although that pass is still to come.
    EXPECT_THAT(Log(), ElementsAreArray({"Spawned.Awake", "Spawned.OnEnable"}));
    Log().clear();
    world.Step(1.0 / 60);
    // Two frames of 1/60 s add up to 0.033 s, so this frame takes a physics step. It runs before
    // Spawned has started, which is why no FixedUpdate is expected.
    EXPECT_THAT(Log(), ElementsAreArray({"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

// Marks the object held by the handle for removal. Once that object is gone, get() gives null and
// Update does nothing.
class DestroysSelfAndOther : public Behaviour {
public:
    Handle<GameObject> other;
    void Update() override {
        if (GameObject* o = other.get()) world().Destroy(*o);
    }
};

TEST(World, ObjectMarkedForRemovalGetsNoFurtherHooksButStaysFindable) {
    World world;
    auto& killer = world.CreateObject("Killer").AddComponent<DestroysSelfAndOther>();
    auto& victim = world.CreateObject("Victim");
    victim.AddComponent<HookRecorder>();
    killer.other = Handle<GameObject>(victim);
    Handle<GameObject> handle(victim);
    world.Step(1.0 / 60);
    // Killer runs first in scene order: the victim is marked before its own frame hook.
    EXPECT_THAT(Log(), ElementsAreArray({"Victim.Awake", "Victim.OnEnable", "Victim.Start", "Victim.OnDisable",
                                         "Victim.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.Find("Victim"), nullptr);
}

// Until the frame ends, the marked object is still found by name and can be asked whether it is
// destroyed. Marking it twice is harmless, and the child and the child's component go with it.
TEST(World, RemovalIsDeferredToEndOfFrameAndHandlesGoEmpty) {
    World world;
    auto& o = world.CreateObject("Gone");
    auto& child = world.CreateObject("Child", &o.transform());
    auto& comp = child.AddComponent<HookRecorder>();
    Handle<GameObject> ho(o), hc(child);
    Handle<HookRecorder> hr(comp);
    world.Destroy(o);
    world.Destroy(o);
    EXPECT_EQ(world.Find("Gone"), &o);
    EXPECT_TRUE(o.destroyed());
    world.Step(1.0 / 60);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(world.objectCount(), 0u);
}

// At 1/60 s a frame, 29 frames make 0.483 s and 31 make 0.517 s. Both checks stay a frame away
// from 0.5 s, where rounding could tip the result either way.
TEST(World, DelayedRemovalUsesGameTime) {
    World world;
    Handle<GameObject> h(world.CreateObject("Later"));
    world.Destroy(*h, 0.5f);
    StepFrames(world, 29);
    EXPECT_TRUE(h);
    StepFrames(world, 2);
    EXPECT_FALSE(h);
}

// The component is marked before its first frame, so it is disabled and destroyed without a Start
// or an Update.
TEST(World, ComponentRemovalLeavesTheObject) {
    World world;
    auto& o = world.CreateObject("A");
    auto& r = o.AddComponent<HookRecorder>();
    Handle<HookRecorder> h(r);
    world.Destroy(r);
    world.Step(1.0 / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(o.GetComponent<HookRecorder>(), nullptr);
    EXPECT_THAT(Log(), ElementsAreArray({"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST(World, LookupsSkipInactiveObjectsAndFollowSceneOrder) {
    World world;
    auto& first = world.CreateObject("Twin");
    auto& second = world.CreateObject("Twin");
    first.SetTag("NPC");
    second.SetTag("NPC");
    EXPECT_EQ(world.Find("Twin"), &first);
    first.SetActive(false);
    EXPECT_EQ(world.Find("Twin"), &second);
    EXPECT_EQ(world.FindWithTag("NPC"), &second);
    second.SetTag("Untagged");
    EXPECT_EQ(world.FindWithTag("NPC"), nullptr);
    // Active again, first is the one object still tagged "NPC", since second was retagged above. A
    // lookup must follow later changes of activity, tag and name.
    first.SetActive(true);
    std::vector<GameObject*> all;
    world.FindGameObjectsWithTag("NPC", all);
    EXPECT_THAT(all, ElementsAreArray({&first}));
    second.SetName("Renamed");
    EXPECT_EQ(world.Find("Renamed"), &second);
}

class Base : public Behaviour {};
class DerivedA : public Base {};
class DerivedB : public Base {};

// The element type of the vector selects what is searched for, here Base, which both derived types
// match. B is created before A so that creation order and name order differ, and the inactive
// object is left out.
TEST(World, FindObjectsOfTypeFindsDerivedTypesInSceneOrder) {
    World world;
    auto& b = world.CreateObject("B").AddComponent<DerivedB>();
    auto& a = world.CreateObject("A").AddComponent<DerivedA>();
    auto& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<DerivedA>();
    hidden.SetActive(false);
    std::vector<Base*> found;
    world.FindObjectsOfType(found);
    EXPECT_THAT(found, ElementsAreArray<Base*>({&b, &a}));
    EXPECT_EQ(world.FindObjectOfType<DerivedA>(), &a);
}

TEST(World, ChildrenAndPlacement) {
    World world;
    auto& parent = world.CreateObject("P");
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    // The parent stands at x = 1 and is turned 90 degrees about y, which maps local +z to world
    // +x. The child at local z = 1 therefore lands at x = 1 + 1 = 2.
    auto& child = world.CreateObject("C", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Detaching keeps the world position: x stays 2 rather than falling back to the local 0. The
    // child becomes a root, next to the parent.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 2, 1e-5);
    EXPECT_EQ(parent.transform().childCount(), 0u);
    EXPECT_EQ(world.roots().size(), 2u);

    // Placed and turned in one call: the world placement follows both.
    auto& limb = world.CreateObject("L", &parent.transform());
    // Local z = 2 gives x = 1 + 2 = 3. The limb's own 90 degrees add to the parent's 90, and after
    // 180 degrees forward points along -z.
    limb.transform().SetLocalPositionAndRotation({0, 0, 2}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(limb.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(limb.transform().forward().z, -1, 1e-5);
}

}  // namespace
}  // namespace cid::test
