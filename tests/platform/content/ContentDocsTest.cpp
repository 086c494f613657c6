// Every YAML example of docs/content.md loads as written: scenes and templates beside
// the game's own templates, build lists with the scenes they name, pictures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/ContentLibrary.h"
#include "platform/render/PictureReader.h"

namespace cid::test {
namespace {

// The documentation file is scanned for fenced YAML blocks, and each block goes to the reader that
// suits it, chosen by how its text starts. Build lists need real files, so they get a temporary
// folder; pictures go to PictureReader; the rest is loaded as a string into a library that already
// holds the game's content. Problems are compared as printed lines, so a failure shows the
// messages themselves.
const std::filesystem::path kContent = CID_CONTENT_DIR;
const std::filesystem::path kDoc = kContent.parent_path() / "docs" / "content.md";

struct Example {
    int line = 0;  // of the opening fence
    std::string text;
};

std::vector<Example> YamlExamples() {
    std::ifstream in(kDoc);
    std::vector<Example> examples;
    std::string line;
    bool inside = false;
    for (int n = 1; std::getline(in, line); ++n) {
        // The fence has to match the whole line: an indented one, or one with trailing spaces, is
        // not seen as an example.
        if (!inside && line == "```yaml") {
            examples.push_back({n, {}});
            inside = true;
        } else if (inside && line == "```") {
            inside = false;
        } else if (inside) {
            examples.back().text += line + "\n";
        }
    }
    return examples;
}

std::vector<std::string> Problems(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> lines;
    for (const ContentProblem& p : problems) lines.push_back(p.ToString());
    return lines;
}

// A build list is checked in a folder of its own, with an empty scene of each name.
void CheckBuildList(const Example& example) {
    // The process id and the fence's line keep parallel runs and different examples out of each
    // other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("cid-docs-{}-{}", ::getpid(), example.line);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ContentLibrary::kBuildListFile) << example.text;
    std::vector<std::string> listed;
    for (const auto& scene : YAML::Load(example.text)["scenes"]) {
        listed.push_back(scene.Scalar());
        std::ofstream(dir / (scene.Scalar() + ".yaml")) << "scene: " << scene.Scalar() << "\n";
    }
    ContentLibrary library;
    EXPECT_EQ(Problems(library.LoadDirectory(dir)), std::vector<std::string>{});
    // The names must come back in the order written, since a scene's position is its build index.
    EXPECT_EQ(library.buildList(), listed);
    std::filesystem::remove_all(dir);
}

TEST(ContentDocs, EveryYamlExampleLoads) {
    const std::vector<Example> examples = YamlExamples();
    // A document that cannot be opened gives no examples, and the loop below would then pass
    // without checking anything.
    ASSERT_GE(examples.size(), 4u) << kDoc;
    for (const Example& example : examples) {
        SCOPED_TRACE(fmt::format("{}:{}", kDoc.string(), example.line));
        if (example.text.starts_with("scenes:")) {
            CheckBuildList(example);
            continue;
        }
        if (example.text.starts_with("# content/pictures/")) {
            std::vector<ContentProblem> problems;
            EXPECT_TRUE(PictureReader::Read(example.text, "example.yaml", problems));
            EXPECT_EQ(Problems(problems), std::vector<std::string>{});
            continue;
        }
        // A new library per example keeps names from clashing between examples. A name the game's
        // content already defines would still be reported.
        ContentLibrary library;
        ASSERT_EQ(Problems(library.LoadDirectory(kContent)), std::vector<std::string>{});
        EXPECT_EQ(Problems(library.LoadString(example.text, "example.yaml")), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace cid::test
