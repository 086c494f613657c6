// Templates placed in scenes and templates with `instance:`: the copy and its
// overrides, references inside copies, templates placing templates, loops, and
// overrides that name nothing.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContentTestComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"

namespace cid::test {
namespace {

// Scenes that place templates are loaded, built into a World, and the resulting objects compared
// with the template and the overrides. The fixture loads the Lamp template first, so its tests can
// place it from scene strings; tests about reading order, loops and nesting depth write real
// folders instead, because a folder load can meet a template before the one it depends on. Lamp
// has a component with references into its own children and a child that starts inactive, which
// lets the tests tell a kept value from an overridden one. Expected messages quote its line
// numbers, so adding or moving a line in it changes them.
constexpr const char* kLamp = R"(template: Lamp
tag: Light
position: [0, 3, 0]
components:
  - type: Probe
    count: 4
    label: lamp
    other: Bulb
    target: Lamp/Bulb/Switch
children:
  - name: Bulb
    children:
      - name: Switch
        components:
          - type: ProbeTarget
  - name: Shade
    active: false
)";

// A folder of content files written for one test and removed after it.
class ContentFolder {
public:
    // Each name may hold subfolders, which are made before the file. The clock's tick count in the
    // folder name separates one test's folder from another's.
    explicit ContentFolder(const std::vector<std::pair<std::string, std::string>>& files)
        : dir_(std::filesystem::temp_directory_path() /
               fmt::format("cid-instances-{}", std::chrono::steady_clock::now().time_since_epoch().count())) {
        for (const auto& [name, text] : files) {
            std::filesystem::create_directories((dir_ / name).parent_path());
            std::ofstream(dir_ / name) << text;
        }
    }
    // Removes the files with the object, so it has to stay alive for as long as a test loads from
    // its folder.
    ~ContentFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

std::vector<std::string> Lines(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> lines;
    for (const ContentProblem& p : problems) lines.push_back(p.ToString());
    return lines;
}

// Uses at(), so a missing child throws and fails the test where plain indexing would read past the
// end.
GameObject& Child(GameObject& parent, std::size_t i) { return parent.transform().children().at(i)->gameObject(); }

class ContentInstance : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on Lamp being
    // loaded.
    void SetUp() override { ASSERT_NE(library_.LoadTemplateFromString(kLamp, "lamp.yaml"), nullptr); }
    // The assertion leaves this function alone, not the calling test. That is why callers that
    // index the roots check their number or go on knowing how many the scene has.
    void Build(const std::string& text) {
        const SceneDesc* scene = library_.LoadSceneFromString(text, "street.yaml");
        ASSERT_NE(scene, nullptr);
        ObjectBuilder::BuildScene(world_, *scene);
    }
    std::vector<std::string> Problems(const std::string& text) { return Lines(library_.LoadString(text, "street.yaml")); }

    ContentLibrary library_;
    // Declared after the library, so it is destroyed first, while the templates its objects were
    // made from still exist.
    World world_;
};

TEST_F(ContentInstance, ACopyTakesItsPlacementFieldsAndChildOverridesAndKeepsTheRest) {
    Build(R"(scene: Street
objects:
  - instance: Lamp
    name: Corner Lamp
    position: [5, 0, 1]
    set:
      Probe: {label: corner, enabled: false}
    children:
      - {path: Shade, active: true, tag: Glass}
      - {path: Bulb/Switch, set: {ProbeTarget: {enabled: false}}}
      - name: Sign
  - instance: Lamp
)");
    ASSERT_EQ(world_.roots().size(), 2u);
    GameObject& corner = *world_.roots()[0];
    EXPECT_EQ(corner.name(), "Corner Lamp");
    EXPECT_EQ(corner.tag(), "Light");
    // The position replaces the template's [0, 3, 0]; it is not added to it.
    EXPECT_EQ(corner.transform().localPosition(), glm::vec3(5, 0, 1));
    const Probe& probe = *corner.GetComponent<Probe>();
    EXPECT_EQ(probe.label, "corner");
    // Setting label and enabled must leave the other fields of the Probe as the template has them:
    // 4 comes from Lamp, not from the component's own default, which is 7.
    EXPECT_EQ(probe.count, 4);
    EXPECT_FALSE(probe.enabled());
    // Two children come from Lamp and one is new. An entry with a path changes an existing child,
    // while one with a name adds a child behind them.
    ASSERT_EQ(corner.transform().children().size(), 3u);
    EXPECT_TRUE(Child(corner, 1).activeSelf());
    EXPECT_EQ(Child(corner, 1).tag(), "Glass");
    EXPECT_FALSE(Child(Child(corner, 0), 0).GetComponent<ProbeTarget>()->enabled());
    EXPECT_EQ(Child(corner, 2).name(), "Sign");

    // The second copy is the template as written.
    GameObject& plain = *world_.roots()[1];
    EXPECT_EQ(plain.name(), "Lamp");
    EXPECT_EQ(plain.transform().localPosition(), glm::vec3(0, 3, 0));
    EXPECT_EQ(plain.GetComponent<Probe>()->label, "lamp");
    EXPECT_TRUE(plain.GetComponent<Probe>()->enabled());
    // Shade is still inactive here, so the first copy's overrides did not leak into the template.
    EXPECT_FALSE(Child(plain, 1).activeSelf());
    EXPECT_EQ(plain.transform().children().size(), 2u);
}

TEST_F(ContentInstance, ReferencesInACopyPointAtItsOwnObjectsAndTheSceneReachesIntoCopies) {
    Build(R"(scene: Street
objects:
  - instance: Lamp
    name: A
  - instance: Lamp
    name: B
    set:
      Probe: {other: A/Shade}
  - name: Remote
    components:
      - type: Probe
        target: B/Bulb/Switch
        waypoints: [A/Bulb, B/Bulb]
)");
    GameObject& a = *world_.roots()[0];
    GameObject& b = *world_.roots()[1];
    const Probe& pa = *a.GetComponent<Probe>();
    // The scene holds two objects called Bulb, yet the template's plain "Bulb" is not ambiguous,
    // as it is looked up inside the copy.
    EXPECT_EQ(pa.other.get(), &Child(a, 0));
    EXPECT_EQ(pa.target.get(), Child(Child(a, 0), 0).GetComponent<ProbeTarget>());
    const Probe& pb = *b.GetComponent<Probe>();
    // An override written in the scene is looked up in the scene, so it can name an object in
    // another copy.
    EXPECT_EQ(pb.other.get(), &Child(a, 1));
    // The template wrote "Lamp/Bulb/Switch", and the path still holds although this copy's root is
    // now called B.
    EXPECT_EQ(pb.target.get(), Child(Child(b, 0), 0).GetComponent<ProbeTarget>());
    const Probe& remote = *world_.roots()[2]->GetComponent<Probe>();
    EXPECT_EQ(remote.target.get(), Child(Child(b, 0), 0).GetComponent<ProbeTarget>());
    ASSERT_EQ(remote.waypoints.size(), 2u);
    EXPECT_EQ(remote.waypoints[1].get(), &Child(b, 0));
}

TEST_F(ContentInstance, ComponentsOfOneTypeAreOverriddenByIndexAndAddedAfterTheTemplates) {
    ASSERT_NE(library_.LoadTemplateFromString("template: Pair\ncomponents:\n  - type: Probe\n  - type: Probe\n",
                                              "pair.yaml"),
              nullptr);
    Build(R"(scene: Street
objects:
  - instance: Pair
    set:
      Probe[1]: {count: 9}
    components:
      - type: ProbeOther
)");
    const auto& components = world_.roots()[0]->components();
    ASSERT_EQ(components.size(), 3u);
    // The index counts components of that type from zero, so Probe[1] is the second one and the
    // first keeps its default of 7.
    EXPECT_EQ(static_cast<const Probe&>(*components[0]).count, 7);
    EXPECT_EQ(static_cast<const Probe&>(*components[1]).count, 9);
    EXPECT_NE(dynamic_cast<const ProbeOther*>(components[2].get()), nullptr);
}

TEST(ContentInstances, TemplatesPlaceTemplatesInAnyFileOrderAndCopiesAtRunTimeHoldThem) {
    // The file names make each file come before the template it places: Street needs Post, which
    // needs Lamp, and Lamp is read last. The loader must therefore settle templates by need and
    // not by position in the folder.
    const ContentFolder folder({
        {"a_street.yaml", "scene: Street\nobjects:\n  - instance: Post\n    set: {Probe: {label: street}}\n"},
        {"b_post.yaml", "template: Post\ncomponents:\n  - type: Probe\n    other: Post/Lamp/Shade\n"
                        "children:\n  - instance: Lamp\n    position: [0, 4, 0]\n"},
        {"c_tall_post.yaml", "template: Tall Post\ninstance: Post\nscale: [1, 2, 1]\n"},
        {"d_lamp.yaml", kLamp},
    });
    ContentLibrary library;
    EXPECT_EQ(Lines(library.LoadDirectory(folder.dir())), std::vector<std::string>{});
    World world;
    ObjectBuilder::BuildScene(world, *library.FindScene("Street"));
    GameObject& post = *world.roots()[0];
    EXPECT_EQ(post.GetComponent<Probe>()->label, "street");
    GameObject& lamp = Child(post, 0);
    EXPECT_EQ(lamp.transform().localPosition(), glm::vec3(0, 4, 0));
    // The path passes through a template placed inside another, so references are resolved after
    // the nested copy is in place.
    EXPECT_EQ(post.GetComponent<Probe>()->other.get(), &Child(lamp, 1));

    GameObject* tall = Instantiate(world, *library.FindTemplate("Tall Post"));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->name(), "Tall Post(Clone)");
    EXPECT_EQ(tall->transform().localScale(), glm::vec3(1, 2, 1));
    // Tall Post is itself a placed Post, and its root has been renamed twice by now, yet the
    // inherited "Post/Lamp/Shade" finds the Shade inside this copy.
    EXPECT_EQ(tall->GetComponent<Probe>()->other.get(), &Child(Child(*tall, 0), 1));
}

TEST(ContentInstances, TemplatesPlacingEachOtherInALoopAreRefused) {
    const ContentFolder folder({
        {"a.yaml", "template: A\nchildren:\n  - instance: B\n"},
        {"b.yaml", "template: B\nchildren:\n  - name: Holder\n    children:\n      - instance: A\n"},
        {"self.yaml", "template: Self\ninstance: Self\n"},
        {"user.yaml", "scene: User\nobjects:\n  - instance: A\n"},
    });
    ContentLibrary library;
    EXPECT_EQ(Lines(library.LoadDirectory(folder.dir())),
              (std::vector<std::string>{
                  folder.File("a.yaml") + ":3: template \"B\" did not load (" + folder.File("b.yaml") + " has problems)",
                  folder.File("b.yaml") + ":5: templates place each other in a loop: A > B > A",
                  folder.File("self.yaml") + ":2: templates place each other in a loop: Self > Self",
                  folder.File("user.yaml") + ":3: template \"A\" did not load (" + folder.File("a.yaml") +
                      " has problems)",
              }));
    EXPECT_EQ(library.FindTemplate("A"), nullptr);
    EXPECT_EQ(library.FindScene("User"), nullptr);
}

TEST(ContentInstances, AChainOfTemplatesTooDeepIsRefused) {
    std::vector<std::pair<std::string, std::string>> files;
    const int depth = static_cast<int>(ContentLibrary::kMaxTemplateNesting) + 8;
    // T0 places T1, T1 places T2 and so on, and the last one places nothing. With a limit of 32
    // that makes 40 templates, T0 to T39. The three-digit file names keep folder order equal to
    // number order, so reading starts at the top of the chain.
    for (int i = 0; i < depth; ++i)
        files.emplace_back(fmt::format("t{:03}.yaml", i),
                           i + 1 < depth ? fmt::format("template: T{}\ninstance: T{}\n", i, i + 1)
                                         : fmt::format("template: T{}\n", i));
    const ContentFolder folder(files);
    ContentLibrary library;
    const auto problems = Lines(library.LoadDirectory(folder.dir()));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("templates placed inside each other more than 32 deep"), std::string::npos)
        << problems.back();
    EXPECT_EQ(library.FindTemplate("T0"), nullptr);
    // The end of the chain depends on nothing and has to load: the limit refuses the templates
    // that reach too deep, not the whole folder.
    EXPECT_NE(library.FindTemplate(fmt::format("T{}", depth - 1)), nullptr);
}

TEST_F(ContentInstance, AnOverrideThatNamesNothingGivesTheScenesLineAndTheTemplates) {
    const struct {
        const char* what;
        const char* instance;
        const char* problem;
    } cases[] = {
        {"unknown component", "    set: {ProbeOther: {x: 1}}\n",
         "street.yaml:4: set: no ProbeOther on template \"Lamp\" (lamp.yaml:1) (its components: Probe)"},
        {"unknown field", "    set: {Probe: {lable: x}}\n",
         "street.yaml:4: set.Probe.lable: no such field on the Probe of template \"Lamp\" (lamp.yaml:1) (fields: "},
        {"wrong value", "    set: {Probe: {count: ten}}\n",
         "street.yaml:4: set.Probe.count: expected a whole number, got \"ten\""},
        {"unknown child", "    children:\n      - {path: Bulb/Swich, active: false}\n",
         "street.yaml:5: children: no child \"Bulb/Swich\" under template \"Lamp\" (lamp.yaml:1)"},
        {"component of a child", "    children:\n      - {path: Bulb, set: {Probe: {count: 1}}}\n",
         "street.yaml:5: set: no Probe on \"Bulb\" of template \"Lamp\" (lamp.yaml:11) (it has no components)"},
        {"index past the end", "    set: {\"Probe[1]\": {count: 1}}\n",
         "street.yaml:4: set: template \"Lamp\" (lamp.yaml:1) has 1 Probe component, so no Probe[1]"},
        {"unknown template", "", nullptr},
        {"unknown key", "    colour: red\n", "street.yaml:4: unknown key \"colour\" on a placed template (keys: "},
        {"reference to nothing", "    set: {Probe: {other: Nowhere}}\n",
         "street.yaml:4: set.Probe.other: no object \"Nowhere\" in this file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string placed = c.problem ? "Lamp" : "Lamb";
        const auto problems = Problems("scene: Street\nobjects:\n  - instance: " + placed + "\n" + c.instance);
        ASSERT_EQ(problems.size(), 1u);
        const std::string expected = c.problem ? c.problem : "street.yaml:3: no template named \"Lamb\"";
        // Several rows leave out the end of a message, such as the list of fields, so the start is
        // compared.
        EXPECT_TRUE(problems[0].starts_with(expected)) << problems[0];
        EXPECT_EQ(library_.FindScene("Street"), nullptr);
    }
}

TEST_F(ContentInstance, TemplatesThatMultiplyEachOtherAreRefusedEarly) {
    // Each level places the one below it ten times: ten to the eighth objects once copied.
    for (int level = 1; level <= 8; ++level) {
        std::string text = fmt::format("template: L{}\nchildren:\n", level);
        const std::string below = level == 1 ? std::string("Lamp") : fmt::format("L{}", level - 1);
        for (int i = 0; i < 10; ++i) text += fmt::format("  - instance: {}\n", below);
        // The problems are dropped here; which levels the library then holds shows where loading
        // stopped.
        library_.LoadString(text, fmt::format("l{}.yaml", level));
    }
    // Lamp has 4 objects and each level has one root with ten copies, so L1 has 41, L2 411, L3
    // 4111, L4 41,111 and L5 would have 411,111. The limit has to fall between the last two.
    EXPECT_EQ(library_.FindTemplate("L5"), nullptr);
    EXPECT_NE(library_.FindTemplate("L4"), nullptr);
    const auto problems = Problems("scene: Street\nobjects:\n  - instance: L8\n");
    ASSERT_EQ(problems.size(), 1u);
    // L6 to L8 each place a template that was refused, so they fail as well without copying
    // anything, and the scene finds no L8.
    EXPECT_EQ(problems[0], "street.yaml:3: no template named \"L8\"");
}

}  // namespace
}  // namespace cid::test
