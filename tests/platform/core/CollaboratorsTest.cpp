/*
 * Checks how the handles that a behaviour declares with Find are filled from the world. Each
 * declaration pairs a lookup by tag, name or type with the moment it runs: at creation, on the
 * first frame, or again while empty. The tests create objects before or after the behaviour, step
 * the world and read the handles, since that order decides what a lookup can find. The last test
 * reads the same declarations back from the type's description.
 */
#include <gtest/gtest.h>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"

namespace cid::test {
namespace {

class Target : public Behaviour {};

class Seeker : public Behaviour {
public:
    Handle<GameObject> byTag;        // first frame
    Handle<Target> byName;           // creation
    Handle<Target> byType;           // again while empty
    Handle<GameObject> atAwake;      // what the creation hook saw
    int updates = 0;

    // Copies what byName holds at this moment, because once AddComponent has returned a test could
    // not tell whether the lookup ran before or after Awake.
    void Awake() override { atAwake = Handle<GameObject>(byName ? &byName->gameObject() : nullptr); }
    void Update() override { ++updates; }

    static void DeclareFields(FieldSet<Seeker>& f) {
        f.Find("byTag", &Seeker::byTag, ByTag("Hero"), LookupWhen::FirstFrame)
            .Find("byName", &Seeker::byName, ByName("Box"), LookupWhen::Creation)
            .Find("byType", &Seeker::byType, ByType(), LookupWhen::WhileEmpty, Need::Optional);
    }
};

// Has no frame hook of its own: looking again while empty still needs the frame pass.
class Waiter : public Behaviour {
public:
    Handle<GameObject> hero;
    static void DeclareFields(FieldSet<Waiter>& f) {
        f.Find("hero", &Waiter::hero, ByTag("Hero"), LookupWhen::WhileEmpty);
    }
};

constexpr double kFrame = 1.0 / 60;

TEST(Collaborators, EachIsFilledAtItsHookWithTheLookupsMeaning) {
    World world;
    // Box must exist before S, because the creation lookup runs while AddComponent adds the
    // Seeker.
    world.CreateObject("Box").AddComponent<Target>();
    GameObject& hero = world.CreateObject("Hero");
    hero.SetTag("Hero");
    Seeker& s = world.CreateObject("S").AddComponent<Seeker>();
    // Creation: before Awake; the first frame's are not looked up yet.
    EXPECT_TRUE(s.atAwake);
    // The tagged hero already exists, so only the timing can leave this empty.
    EXPECT_FALSE(s.byTag);
    world.Step(kFrame);
    EXPECT_EQ(s.byTag.get(), &hero);
    EXPECT_EQ(s.byType.get(), s.byName.get());
}

TEST(Collaborators, LookupFindsOnlyActiveObjectsAndMissingOnesStayEmpty) {
    World world;
    GameObject& hidden = world.CreateObject("Hero");
    hidden.SetTag("Hero");
    hidden.SetActive(false);
    Seeker& s = world.CreateObject("S").AddComponent<Seeker>();
    world.Step(kFrame);
    EXPECT_FALSE(s.byTag);
    EXPECT_FALSE(s.byName);
    EXPECT_FALSE(s.byType);
    // Lookups that found nothing do not keep the behaviour from updating.
    EXPECT_EQ(s.updates, 1);
}

TEST(Collaborators, WhileEmptyIsLookedUpAgainOnLaterFramesUntilFound) {
    World world;
    Waiter& w = world.CreateObject("W").AddComponent<Waiter>();
    world.Step(kFrame);
    EXPECT_FALSE(w.hero);
    GameObject& first = world.CreateObject("Hero");
    first.SetTag("Hero");
    world.Step(kFrame);
    EXPECT_EQ(w.hero.get(), &first);
    // A found one is kept while it lives, even when another appears ...
    GameObject& second = world.CreateObject("Hero 2");
    second.SetTag("Hero");
    world.Step(kFrame);
    EXPECT_EQ(w.hero.get(), &first);
    // ... and replaced once it is gone.
    world.Destroy(first);
    // Two frames leave room for the removal and then for the next lookup, which now has only
    // second to find.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(w.hero.get(), &second);
}

TEST(Collaborators, FindMissingLooksUpOnlyTheEmptyOnesNow) {
    World world;
    Seeker& s = world.CreateObject("S").AddComponent<Seeker>();
    world.Step(kFrame);
    GameObject& box = world.CreateObject("Box");
    Target& target = box.AddComponent<Target>();
    GameObject& hero = world.CreateObject("Hero");
    hero.SetTag("Hero");
    // The creation and first-frame lookups have had their turn and found nothing, so without this
    // call byName and byTag would stay empty.
    s.FindMissingCollaborators();
    EXPECT_EQ(s.byName.get(), &target);
    EXPECT_EQ(s.byTag.get(), &hero);
}

TEST(Collaborators, DeclarationsDescribeTheLookupForTheValidator) {
    const TypeInfo& t = TypeOf<Seeker>();
    ASSERT_EQ(t.collaborators.size(), 3u);
    const CollaboratorInfo& byName = t.collaborators[1];
    EXPECT_EQ(byName.field, "byName");
    EXPECT_EQ(byName.componentType, "Target");
    EXPECT_TRUE(byName.acceptsType(TypeOf<Target>()));
    EXPECT_FALSE(byName.acceptsType(TypeOf<Seeker>()));
    // A lookup that fills a GameObject handle has no component type to accept.
    EXPECT_EQ(t.collaborators[0].acceptsType, nullptr);
    EXPECT_EQ(t.collaborators[2].need, Need::Optional);
    EXPECT_TRUE(TypeOf<Waiter>().hooks & kHookUpdate);
}

}  // namespace
}  // namespace cid::test
