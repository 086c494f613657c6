// Content folders: every file, the build list, scenes registered into a world, and
// the validation that `cidadela --validate` prints.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ContentTestComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"

namespace cid::test {
namespace {

// Folders are loaded from disk and checked at three depths: the problems returned, what the
// library then holds, and the objects built from it in a World. For the last, RegisterScenes hands
// the loaded scenes to the world's SceneManager, which loads one by name, and Instantiate then
// copies the templates its components refer to. Validation is a separate path: ValidateContent
// takes a folder, and optionally a checker for the dialogue folder, and returns one list of
// problems.
const std::filesystem::path kGood = std::filesystem::path(CID_TEST_DATA_DIR) / "content" / "good";
const std::filesystem::path kBroken = std::filesystem::path(CID_TEST_DATA_DIR) / "content" / "broken";

TEST(ContentDirectory, LoadsEveryFileAndRegistersTheBuildList) {
    ContentLibrary library;
    const auto problems = library.LoadDirectory(kGood);
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(library.FindTemplate("Crate"), nullptr);
    EXPECT_EQ(library.FindTemplate("Spark")->root->tag, "Effect");
    // The order counts: a scene's place in this list becomes its build index, so Street is 1
    // below.
    EXPECT_EQ(library.buildList(), (std::vector<std::string>{"Yard", "Street"}));

    World world;
    library.RegisterScenes(world);
    EXPECT_EQ(world.Get<SceneManager>().GetBuildIndex("Street"), 1);
    ASSERT_TRUE(world.Get<SceneManager>().LoadSceneImmediate("Yard"));
    // A template that uses a template read after it: copies chain.
    const Probe& spawner = *world.Find("Spawner")->GetComponent<Probe>();
    GameObject* crate = Instantiate(world, *spawner.spawn);
    ASSERT_NE(crate, nullptr);
    // The second template is reached through the copied crate's own field, which shows that a copy
    // keeps its template references.
    GameObject* spark = Instantiate(world, *crate->GetComponent<Probe>()->spawn);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark(Clone)");
    EXPECT_EQ(spark->tag(), "Effect");
}

TEST(ContentDirectory, ABrokenFileAndItsUsersStayOutAndTheRestLoads) {
    ContentLibrary library;
    std::vector<std::string> lines;
    for (const ContentProblem& p : library.LoadDirectory(kBroken))
        lines.push_back(std::filesystem::path(p.file).lexically_relative(kBroken).string() + ":" +
                        std::to_string(p.line) + ": " + p.message);
    // Problems come in path order with the build list last, not in order of cause: UsesBad is
    // reported before the file that made it fail. The paths are made relative to the folder,
    // except the one inside the message, which stays whole.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "scenes/Syntax.yaml:4: syntax error: illegal map value",
                         "scenes/UsesBad.yaml:6: template \"Bad\" did not load (" + (kBroken / "templates/Bad.yaml").string() +
                             " has problems)",
                         "templates/Bad.yaml:4: Probe: unknown field \"speeed\" (fields: flag, count, small, big, speed, "
                         "precise, label, v2, v3, v4, turn, tint, lane, code, other, target, spawn, onClick, sounds, "
                         "waypoints, palette)",
                         "build.yaml:3: no scene \"UsesBad\" was loaded",
                     }));
    EXPECT_NE(library.FindScene("Fine"), nullptr);
    EXPECT_EQ(library.FindScene("UsesBad"), nullptr);
    EXPECT_EQ(library.FindTemplate("Bad"), nullptr);
    // A name whose scene did not load is reported and dropped, so the list holds no entry that
    // cannot be found.
    EXPECT_TRUE(library.buildList().empty());
}

TEST(ContentDirectory, ValidationSkipsTheDialogueFolderAndHandsItToItsChecker) {
    std::filesystem::path checked;
    const auto problems = ValidateContent(kGood, [&checked](const std::filesystem::path& folder) {
        checked = folder;
        return std::vector<ContentProblem>{{(folder / "database.yaml").string(), 2, "unclosed list"}};
    });
    EXPECT_EQ(checked, kGood / "dialogue");
    ASSERT_EQ(problems.size(), 1u);
    std::ostringstream out;
    PrintContentProblems(out, problems);
    EXPECT_EQ(out.str(), (kGood / "dialogue" / "database.yaml").string() + ":2: unclosed list\n");
}

TEST(ContentDirectory, AMissingFolderIsAProblem) {
    const auto problems = ValidateContent(kGood / "nowhere");
    ASSERT_EQ(problems.size(), 1u);
    // With no line to point at, the printed form goes straight from the path to the message.
    EXPECT_EQ(problems[0].ToString(), (kGood / "nowhere").string() + ": no such content folder");
}

// The whole folder is checked by `cidadela --validate`, which links the demo's
// components; the sample uses none.
TEST(ContentDirectory, TheSampleSceneAndTemplateLoad) {
    ContentLibrary library;
    const std::filesystem::path content = std::filesystem::path(CID_CONTENT_DIR) / "showcase";
    for (const char* file : {"templates/Marker.yaml", "scenes/Sample.yaml"})
        for (const ContentProblem& p : library.LoadFile(content / file)) ADD_FAILURE() << p.ToString();
    EXPECT_NE(library.FindScene("Sample"), nullptr);
    EXPECT_NE(library.FindTemplate("Marker"), nullptr);
}

}  // namespace
}  // namespace cid::test
