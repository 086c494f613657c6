// Broken content files: each fails to load, with its line and a message that says
// what is wrong, and leaves nothing of itself in the library.

#include <gtest/gtest.h>

#include <string>

#include "ContentTestComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectTemplate.h"

namespace cid::test {
namespace {

// Broken texts are kept in a table and loaded one by one into a new library, and the first problem
// is compared with the expected message and line. Most rows hold a single bad field, which is put
// under the Probe at the end of a shared, valid scene, so its line is computed from where that
// scene ends; the other rows are whole files and spell out their own line. Tests after the table
// cover what one row cannot: several problems in one file, runaway expansion, and names defined
// twice.
struct BrokenFile {
    const char* what;
    const char* text;
    const char* problem;  // the first problem, as printed
    int lineOffset = 0;   // for field cases: lines below the field's first line
};

// Objects the broken fields point at.
constexpr const char* kHead = R"(scene: Broken
objects:
  - name: T
    components:
      - type: ProbeTarget
  - name: Plain
  - name: House
    children:
      - name: Door
  - name: Shop
    children:
      - name: Door
  - name: P
    components:
      - type: Probe
)";
// Line of the first field under kHead's Probe.
constexpr int kFieldLine = 16;

const BrokenFile kBroken[] = {
    {"syntax error", "scene: Broken\nobjects:\n  - name: A\n    tag: a: b\n", "broken.yaml:4: syntax error: illegal map value"},
    {"empty file", "", "broken.yaml: expected a scene (\"scene: Name\"), a template (\"template: Name\") or a model"},
    {"objects inside themselves", "scene: Broken\nobjects: &all\n  - name: A\n    children: *all\n",
     "broken.yaml:3: nested more than 64 levels deep (an alias inside itself?)"},
    {"neither scene nor template", "level: 1\n",
     "broken.yaml:1: expected a scene (\"scene: Name\"), a template (\"template: Name\") or a model"},
    {"unknown component", "scene: Broken\nobjects:\n  - name: A\n    components:\n      - type: BoxColider\n",
     "broken.yaml:5: unknown component type \"BoxColider\""},
    {"unknown object key", "scene: Broken\nobjects:\n  - name: A\n    positon: [0, 1, 0]\n",
     "broken.yaml:4: unknown key \"positon\" on an object (keys: name, tag, layer, active, position, rotation, scale, "
     "components, children)"},
    {"object without a name", "scene: Broken\nobjects:\n  - tag: Player\n", "broken.yaml:3: an object needs a name"},
    {"layer out of range", "scene: Broken\nobjects:\n  - name: A\n    layer: 32\n",
     "broken.yaml:4: layer: 32 is out of range (0..31)"},
    {"unknown field", "        speeed: 2\n", "Probe: unknown field \"speeed\" (fields: flag, count, small, big, speed,"},
    {"wrong type", "        count: ten\n", "Probe.count: expected a whole number, got \"ten\""},
    {"fraction for a whole number", "        count: 2.5\n", "Probe.count: expected a whole number, got \"2.5\""},
    {"out of range", "        small: 300\n", "Probe.small: 300 is out of range (0..255)"},
    {"out of range for int", "        count: 3000000000\n", "Probe.count: 3000000000 is out of range (-2147483648..2147483647)"},
    {"not finite", "        speed: .inf\n", "Probe.speed: .inf is not a finite number"},
    {"not finite in a vector", "        v3: [1, .nan, 0]\n", "Probe.v3: .nan is not a finite number"},
    {"too large for a float", "        speed: 1e39\n", "Probe.speed: 1e39 is out of range for a float"},
    {"vector of the wrong size", "        v3: [1, 2]\n", "Probe.v3: expected a list of 3 numbers, got 2 items"},
    {"text given a list", "        label: [a, b]\n", "Probe.label: expected a text, got a list"},
    {"bool given a word", "        flag: yes\n", "Probe.flag: expected true or false, got \"yes\""},
    {"bad colour text", "        tint: \"#12345\"\n", "Probe.tint: bad colour \"#12345\": write \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]"},
    {"bad colour digits", "        tint: \"#12345G\"\n", "Probe.tint: bad colour \"#12345G\""},
    {"colour in 0..255", "        tint: [255, 0, 0]\n", "Probe.tint: colour components go from 0 to 1, got 255"},
    {"unknown enum name", "        lane: Top\n", "Probe.lane: expected one of Left, Middle, Right, got \"Top\""},
    {"enum number out of range", "        lane: 3\n", "Probe.lane: expected one of Left, Middle, Right, got \"3\""},
    {"unresolved object", "        other: Nobody\n", "Probe.other: no object \"Nobody\" in this file"},
    {"unresolved path", "        other: House/Window\n", "Probe.other: no object \"House/Window\" in this file"},
    {"ambiguous name", "        other: Door\n",
     "Probe.other: \"Door\" is ambiguous: it names House/Door (line 9) and Shop/Door (line 12); write the path"},
    {"object without the component", "        target: Plain\n", "Probe.target: \"Plain\" has no ProbeTarget"},
    {"component of another type", "        target: {object: T, component: ProbeOther}\n",
     "Probe.target: ProbeOther is not a ProbeTarget"},
    {"unresolved template", "        spawn: Crate\n", "Probe.spawn: no template named \"Crate\""},
    {"unknown record field", "        sounds:\n          - nme: a\n",
     "Probe.sounds[0]: ProbeSound has no field \"nme\" (fields: name, volume, variants)", 1},
    {"wrong type deep in records", "        sounds:\n          - variants:\n              - volume: loud\n",
     "Probe.sounds[0].variants[0].volume: expected a number, got \"loud\"", 2},
    {"reference in a list", "        waypoints: [T, Nobody]\n", "Probe.waypoints[1]: no object \"Nobody\" in this file"},
    {"unknown operation", "        onClick:\n          - {target: T, method: Opne}\n",
     "Probe.onClick[0]: no component of \"T\" has an operation \"Opne\" (it has: Open, SetCount, SetSpeed, Say, Switch)", 1},
    {"argument of the wrong type", "        onClick:\n          - {target: T, method: SetCount, argument: fast}\n",
     "Probe.onClick[0]: ProbeTarget.SetCount takes a whole number, got \"fast\"", 1},
    {"missing argument", "        onClick:\n          - {target: T, method: Say}\n",
     "Probe.onClick[0]: ProbeTarget.Say takes a text, got none", 1},
    {"argument to an operation without one", "        onClick:\n          - {target: T, method: Open, argument: 1}\n",
     "Probe.onClick[0]: ProbeTarget.Open takes no argument, got \"1\"", 1},
    {"operation on an object without it", "        onClick:\n          - {target: Plain, method: Open}\n",
     "Probe.onClick[0]: no component of \"Plain\" has an operation \"Open\"", 1},
    {"SetActive without true or false", "        onClick:\n          - {target: Plain, method: SetActive, argument: 1}\n",
     "Probe.onClick[0]: SetActive takes true or false, got \"1\"", 1},
    {"field given twice", "        count: 1\n        count: 2\n", "Probe: \"count\" is given twice", 1},
};

TEST(ContentErrors, EachBrokenFileSaysWhatAndWhereAndLoadsNothing) {
    for (const BrokenFile& b : kBroken) {
        SCOPED_TRACE(b.what);
        // Field cases are appended under the Probe component of kHead.
        const bool fieldCase = std::string(b.text).starts_with("        ");
        const std::string text = fieldCase ? kHead + std::string(b.text) : b.text;
        ContentLibrary library;
        const auto problems = library.LoadString(text, "broken.yaml");
        ASSERT_FALSE(problems.empty());
        // For "count: ten" this gives "broken.yaml:16: Probe.count: expected a whole number, got
        // "ten"".
        const std::string expected =
            fieldCase ? "broken.yaml:" + std::to_string(kFieldLine + b.lineOffset) + ": " + b.problem
                      : std::string(b.problem);
        // Compared as a prefix, since some rows stop before the end of a long message, such as the
        // list of Probe's fields. Looking at the first problem alone lets a row cause further ones
        // without failing.
        EXPECT_TRUE(problems[0].ToString().starts_with(expected)) << problems[0].ToString();
        // A scene with one bad field must be left out whole, not kept without that field. Rows
        // that test a scene use this name, so a new row should too.
        EXPECT_EQ(library.FindScene("Broken"), nullptr);
    }
}

TEST(ContentErrors, EveryProblemOfAFileIsReported) {
    ContentLibrary library;
    const auto problems = library.LoadString(std::string(kHead) + "        count: ten\n        other: Nobody\n"
                                                                  "        lane: Top\n",
                                             "broken.yaml");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, kFieldLine);
    EXPECT_EQ(problems[1].line, kFieldLine + 1);
    EXPECT_EQ(problems[2].line, kFieldLine + 2);
}

TEST(ContentErrors, AFileThatExpandsWithoutEndIsRefused) {
    // Each record repeats the one before ten times: ten to the eighth records once read.
    std::string text = std::string(kHead) + "        sounds:\n          - &s0 {name: x}\n";
    // Builds one short line per level, the first being "- &s1 {variants: [*s0, *s0, ...]}" with
    // ten aliases. Level 2 then stands for 100 copies of s0, level 3 for 1000, and level 6 already
    // for a million, while the text itself stays small. The limit therefore has to count values as
    // aliases are expanded; the size of the file would say nothing.
    for (int level = 1; level <= 8; ++level) {
        text += "          - &s" + std::to_string(level) + " {variants: [";
        for (int i = 0; i < 10; ++i) text += (i ? ", *s" : "*s") + std::to_string(level - 1);
        text += "]}\n";
    }
    ContentLibrary library;
    const auto problems = library.LoadString(text, "broken.yaml");
    // Exactly one problem: reading must stop at the limit and not complain again for each record
    // that follows.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("holds more than 1000000 values"), std::string::npos) << problems[0].message;
}

TEST(ContentErrors, ATemplateRootIsNamedByItsTemplateKey) {
    ContentLibrary library;
    const auto problems = library.LoadString("template: Crate\nname: Box\n", "crate.yaml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "crate.yaml:2: a template's root object is named by \"template\", not \"name\"");
    EXPECT_EQ(library.FindTemplate("Crate"), nullptr);
}

TEST(ContentErrors, ASecondDefinitionOfANameIsRefused) {
    ContentLibrary library;
    // The first definition has to load cleanly, or the refusal below could have another cause.
    EXPECT_TRUE(library.LoadString("template: Crate\n", "a.yaml").empty());
    const auto problems = library.LoadString("template: Crate\ntag: Other\n", "b.yaml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "b.yaml:1: template \"Crate\" is already defined in a.yaml");
    // The earlier definition stays in place: the refused file neither replaces it nor removes it.
    EXPECT_EQ(library.FindTemplate("Crate")->file, "a.yaml");
}

}  // namespace
}  // namespace cid::test
