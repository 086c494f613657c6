// Content that loads: objects and their placement, every kind of field, references
// within a file and into copies of templates, and event bindings.

#include <gtest/gtest.h>

#include "ContentTestComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/math/MathUtil.h"

namespace cid::test {
namespace {

// A quaternion and its negation are the same rotation, so the sign of the dot product is dropped:
// for unit quaternions that agree, its size is 1 either way. Both arguments must be of unit
// length, because any other length would scale the result.
void ExpectNear(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// Builds one scene from text into `world`.
void Build(World& world, ContentLibrary& library, const char* text) {
    const SceneDesc* scene = library.LoadSceneFromString(text, "test.yaml");
    ASSERT_NE(scene, nullptr);
    ObjectBuilder::BuildScene(world, *scene);
}

TEST(ContentLoad, ObjectsKeepTheirPlacementHierarchyAndFlags) {
    World world;
    ContentLibrary library;
    Build(world, library, R"(scene: Nested
objects:
  - name: House
    tag: Building
    layer: 5
    position: [1, 2, 3]
    rotation: [10, 20, 30]
    scale: [2, 2, 2]
    children:
      - name: Door
        position: [0, 0, 1]
        components:
          - type: ProbeTarget
            enabled: false
      - name: Window
        active: false
  - name: Street
)");
    ASSERT_EQ(world.roots().size(), 2u);
    GameObject& house = *world.roots()[0];
    EXPECT_EQ(house.name(), "House");
    EXPECT_EQ(house.tag(), "Building");
    EXPECT_EQ(house.layer(), 5);
    EXPECT_EQ(house.transform().localPosition(), glm::vec3(1, 2, 3));
    ExpectNear(house.transform().localRotation(), EulerToQuat({10, 20, 30}));
    EXPECT_EQ(house.transform().localScale(), glm::vec3(2));
    const auto& children = house.transform().children();
    ASSERT_EQ(children.size(), 2u);
    GameObject& door = children[0]->gameObject();
    EXPECT_EQ(door.name(), "Door");
    // Door gives no tag and gets the default one, not the Building of its parent.
    EXPECT_EQ(door.tag(), "Untagged");
    EXPECT_EQ(door.transform().localPosition(), glm::vec3(0, 0, 1));
    ASSERT_NE(door.GetComponent<ProbeTarget>(), nullptr);
    EXPECT_FALSE(door.GetComponent<ProbeTarget>()->enabled());
    EXPECT_FALSE(children[1]->gameObject().activeSelf());
    EXPECT_EQ(world.roots()[1]->name(), "Street");
}

TEST(ContentLoad, EveryFieldKindIsSet) {
    World world;
    ContentLibrary library;
    ASSERT_NE(library.LoadTemplateFromString("template: Crate\n", "crate.yaml"), nullptr);
    // Several values test a limit or a conversion: 255 is the largest std::uint8_t, 9000000000 is
    // past the 32-bit range, speed is a whole number for a float field, and the quoted 3 must stay
    // a string. P refers to Q, which comes later in the text.
    Build(world, library, R"(scene: Fields
objects:
  - name: P
    components:
      - type: Probe
        flag: true
        count: -42
        small: 255
        big: 9000000000
        speed: 2
        precise: 0.125
        label: "3"
        v2: [1, 2]
        v3: [1, 2, 3]
        v4: [1, 2, 3, 4]
        turn: [0, 90, 0]
        tint: "#FF800040"
        lane: Middle
        code: 1
        other: Q
        spawn: Crate
        palette: [[1, 0, 0], [0, 1, 0, 0.5]]
        sounds:
          - name: Coin
            volume: 0.5
            variants:
              - name: Coin2
          - name: Jump
  - name: Q
)");
    const Probe& p = *world.Find("P")->GetComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -42);
    EXPECT_EQ(p.small, 255);
    EXPECT_EQ(p.big, 9000000000LL);
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_EQ(p.precise, 0.125);
    EXPECT_EQ(p.label, "3");
    EXPECT_EQ(p.v2, glm::vec2(1, 2));
    EXPECT_EQ(p.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(p.v4, glm::vec4(1, 2, 3, 4));
    ExpectNear(p.turn, EulerToQuat({0, 90, 0}));
    // The digits are red, green, blue and alpha, two each: FF is 255 of 255, 80 is 128, 00 is 0
    // and 40 is 64.
    EXPECT_EQ(p.tint, Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_EQ(p.lane, ProbeLane::Middle);
    // ProbeCode has no EnumNames, so the text gives its number, while ProbeLane is given by name.
    EXPECT_EQ(p.code, ProbeCode::One);
    EXPECT_EQ(p.other.get(), world.Find("Q"));
    EXPECT_EQ(p.spawn.get(), library.FindTemplate("Crate"));
    ASSERT_EQ(p.palette.size(), 2u);
    // Three numbers leave alpha at 1; the second entry gives a fourth and so sets it to 0.5.
    EXPECT_EQ(p.palette[0], Color(1, 0, 0, 1));
    EXPECT_EQ(p.palette[1], Color(0, 1, 0, 0.5f));
    ASSERT_EQ(p.sounds.size(), 2u);
    EXPECT_EQ(p.sounds[0].name, "Coin");
    EXPECT_EQ(p.sounds[0].volume, 0.5f);
    ASSERT_EQ(p.sounds[0].variants.size(), 1u);
    EXPECT_EQ(p.sounds[0].variants[0].name, "Coin2");
    EXPECT_EQ(p.sounds[0].variants[0].volume, 1.0f);  // the record's default
    EXPECT_EQ(p.sounds[1].name, "Jump");
}

TEST(ContentLoad, FieldsNotGivenKeepTheirDefaults) {
    World world;
    ContentLibrary library;
    // A key with nothing after it is a null in YAML, so other is present but must leave the handle
    // empty. The other values expected below come from the initialisers in Probe.
    Build(world, library, "scene: Defaults\nobjects:\n  - name: P\n    components:\n      - type: Probe\n        other:\n");
    const Probe& p = *world.Find("P")->GetComponent<Probe>();
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.speed, 1.5f);
    EXPECT_EQ(p.label, "default");
    EXPECT_EQ(p.tint, Color());
    EXPECT_FALSE(p.other);
    EXPECT_TRUE(p.onClick.empty());
}

TEST(ContentLoad, ComponentReferencesFindTheRightComponent) {
    World world;
    ContentLibrary library;
    // Each probe needs a different rule. Plain has one ProbeTarget; Variant is matched through a
    // subtype, past a ProbeOther that does not fit; Both has two components that fit, so the map
    // form names the one wanted.
    Build(world, library, R"(scene: Refs
objects:
  - name: P
    components:
      - type: Probe
        target: Plain
      - type: Probe
        target: Variant
      - type: Probe
        target: {object: Both, component: ProbeTargetVariant}
  - name: Plain
    components:
      - type: ProbeTarget
  - name: Variant
    components:
      - type: ProbeOther
      - type: ProbeTargetVariant
  - name: Both
    components:
      - type: ProbeTarget
      - type: ProbeTargetVariant
)");
    std::vector<Probe*> probes;
    world.Find("P")->GetComponents(probes);
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0]->target.get(), world.Find("Plain")->GetComponent<ProbeTarget>());
    EXPECT_EQ(probes[1]->target.get(), world.Find("Variant")->GetComponent<ProbeTargetVariant>());
    EXPECT_EQ(probes[2]->target.get(), world.Find("Both")->GetComponent<ProbeTargetVariant>());
    EXPECT_NE(probes[2]->target.get(), world.Find("Both")->GetComponent<ProbeTarget>());
}

TEST(ContentLoad, ACopyOfATemplatePointsAtItsOwnParts) {
    World world;
    ContentLibrary library;
    // An object can be named alone or by a path from the template's root, and the root can name
    // itself. The ~ is a YAML null.
    const ObjectTemplate* turret = library.LoadTemplateFromString(R"(template: Turret
components:
  - type: Probe
    other: Barrel
    target: Turret/Barrel
    waypoints: [Turret, Barrel, ~]
children:
  - name: Barrel
    components:
      - type: ProbeTarget
)",
                                                                  "turret.yaml");
    ASSERT_NE(turret, nullptr);
    GameObject* a = Instantiate(world, *turret, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    GameObject* b = Instantiate(world, *turret, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Turret(Clone)");
    // Both copies have a child called Barrel, so a search of the whole world by name could give
    // one copy the other's part. Checking each copy against its own child rules that out.
    for (GameObject* copy : {a, b}) {
        const Probe& p = *copy->GetComponent<Probe>();
        GameObject& barrel = copy->transform().children()[0]->gameObject();
        EXPECT_EQ(p.other.get(), &barrel);
        EXPECT_EQ(p.target.get(), barrel.GetComponent<ProbeTarget>());
        ASSERT_EQ(p.waypoints.size(), 3u);
        // Turret still resolves to the copy's root, although the copy itself is now called
        // Turret(Clone).
        EXPECT_EQ(p.waypoints[0].get(), copy);
        EXPECT_EQ(p.waypoints[1].get(), &barrel);
        // The null entry keeps its place as an empty handle, which is why the size is 3.
        EXPECT_FALSE(p.waypoints[2]);
    }
}

TEST(ContentLoad, EventBindingsCallTheirTargetsOperations) {
    World world;
    ContentLibrary library;
    Build(world, library, R"(scene: Clicks
objects:
  - name: Button
    components:
      - type: Probe
        onClick:
          - {target: Door, method: Open}
          - {target: Door, method: SetCount, argument: 3}
          - {target: Door, method: SetSpeed, argument: 2}
          - {target: Door, method: Say, argument: "12"}
          - {target: Door, method: Switch, argument: true}
          - {target: Door, method: Open}
  - name: Door
    components:
      - type: ProbeTarget
)");
    const Probe& button = *world.Find("Button")->GetComponent<Probe>();
    ASSERT_EQ(button.onClick.calls.size(), 6u);
    button.onClick.Invoke();
    const ProbeTarget& door = *world.Find("Door")->GetComponent<ProbeTarget>();
    // Open is bound first and last in the list, and each binding calls it once: 1 + 1 = 2.
    EXPECT_EQ(door.opened, 2);
    EXPECT_EQ(door.count, 3);
    EXPECT_EQ(door.speed, 2.0f);
    EXPECT_EQ(door.said, "12");
    EXPECT_TRUE(door.on);

    // The step gives the removal a frame to complete. The door reference must not be read after
    // this, while button belongs to another object and stays valid.
    world.Destroy(*world.Find("Door"));
    world.Step(1.0 / 60);
    button.onClick.Invoke();  // the target is gone: nothing is called
    EXPECT_EQ(world.Find("Door"), nullptr);
}

TEST(ContentLoad, SetActiveShowsAndHidesTheTargetObjectItself) {
    World world;
    ContentLibrary library;
    // Neither target has a component, and Probe declares no SetActive operation, so the call has
    // to reach the object itself.
    Build(world, library, R"(scene: Panel
objects:
  - name: Close
    components:
      - type: Probe
        onClick:
          - {target: Panel, method: SetActive, argument: false}
          - {target: Hint, method: SetActive, argument: true}
  - name: Panel
  - name: Hint
    active: false
)");
    // Taken before the click, so the check afterwards needs no lookup by name of an object that is
    // then inactive.
    GameObject& panel = *world.Find("Panel");
    world.Find("Close")->GetComponent<Probe>()->onClick.Invoke();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_NE(world.Find("Hint"), nullptr);
}

}  // namespace
}  // namespace cid::test
