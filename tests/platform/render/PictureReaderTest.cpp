// Picture files: a good one reads whole, and each kind of mistake is told at its line
// with what to write instead, the picture left out.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/PictureReader.h"

namespace cid::test {
namespace {

// The four layers have four different shapes and are checked by index, so a dropped or reordered
// layer shows up.
TEST(PictureReader, ReadsTheSizeAndEveryLayerInOrder) {
    std::vector<ContentProblem> problems;
    const auto picture = PictureReader::Read(R"(size: [64, 32]
layers:
  - {shape: Circle, center: [16, 16], radius: 12, fill: "#FFC107", stroke: "#FFFFFF", strokeWidth: 2}
  - {shape: Rect, center: [40, 16], size: [20, 10], radius: 4, fill: [0, 0, 1, 0.5], rotation: 30}
  - {shape: Polygon, points: [[0, 0], [8, 0], [4, 6]], stroke: "#000000", strokeWidth: 1}
  - {shape: Emoji, text: "💬", center: [32, 16], size: [20, 20]}
)",
                                             "p.yaml", problems);
    // The problem list may be empty even when no picture came back, so it is tested before its
    // first entry goes into the failure message.
    ASSERT_TRUE(picture) << (problems.empty() ? "" : problems[0].ToString());
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 32);
    ASSERT_EQ(picture->layers.size(), 4u);
    EXPECT_EQ(picture->layers[0].shape, PictureShape::Circle);
    EXPECT_FLOAT_EQ(picture->layers[0].radius, 12);
    // A fill may be a hex string, as in the first layer, or a list of channels, whose fourth
    // number is the alpha.
    EXPECT_FLOAT_EQ(picture->layers[1].fill.a, 0.5f);
    EXPECT_FLOAT_EQ(picture->layers[1].rotation, 30);
    EXPECT_EQ(picture->layers[2].points.size(), 3u);
    EXPECT_EQ(picture->layers[3].text, "💬");
}

// A faulty text, the line its problem must name, counted from 1, and a fragment the message must
// contain.
struct BadCase {
    const char* text;
    int line;
    const char* says;
};

TEST(PictureReader, EachMistakeIsToldAtItsLine) {
    const BadCase cases[] = {
        {"size: [64, 64]\nlayers:\n  - {shape: Star, center: [1, 1]}\n", 3, "Star"},
        {"size: [64, 64]\nlayers:\n  - {shape: Circle, center: [1, 1], radius: 0, fill: \"#FFFFFF\"}\n", 3,
         "radius above 0"},
        {"size: [64, 64]\nlayers:\n  - {shape: Circle, radius: 4, fill: \"#FFFFFF\"}\n", 3, "needs a center"},
        {"size: [64, 64]\nlayers:\n  - {shape: Circle, center: [1, 1], radius: 4}\n", 3, "draws nothing"},
        {"size: [64, 64]\nlayers:\n  - {shape: Circle, center: [1, 1], radius: 4, fill: \"#FFFFFF\", text: a}\n", 3,
         "has no text"},
        {"size: [64, 64]\nlayers:\n  - {shape: Polygon, points: [[0, 0], [1, 1]], fill: \"#FFFFFF\"}\n", 3,
         "3 to 256 points"},
        {"size: [64, 64]\nlayers:\n  - {shape: Rect, center: [8, 8], size: [10, 4], radius: 3, fill: \"#FFFFFF\"}\n",
         3, "corners of a Rect"},
        {"size: [64, 64]\nlayers:\n  - {shape: Emoji, center: [8, 8], size: [10, 10]}\n", 3, "needs its emoji"},
        {"size: [64, 64]\nlayers:\n  - {shape: Emoji, text: x, center: [8, 8], size: [10, 10], fill: \"#FFFFFF\"}\n", 3,
         "has no fill"},
        {"size: [64.5, 64]\nlayers:\n  - {shape: Circle, center: [1, 1], radius: 4, fill: \"#FFFFFF\"}\n", 1,
         "whole numbers"},
        {"size: [1000, 64]\nlayers:\n  - {shape: Circle, center: [1, 1], radius: 4, fill: \"#FFFFFF\"}\n", 1,
         "from 1 to 512"},
        {"size: [64, 64]\nlayers: []\n", 2, "1 to 64 layers"},
        {"size: [64, 64]\ncolour: red\nlayers:\n  - {shape: Circle, center: [1, 1], radius: 4, fill: \"#FFFFFF\"}\n", 2,
         "unknown key \"colour\""},
        {"layers:\n  - {shape: Circle, center: [1, 1], radius: 4, fill: \"#FFFFFF\"}\n", 1, "needs its size"},
        {"size: [64, 64]\nlayers: [\n", 3, "syntax error"},
        {"- just\n- a list\n", 1, "expected a picture"},
    };
    for (const BadCase& c : cases) {
        // The list is new for each text, so problems[0] cannot be left over from the case before.
        std::vector<ContentProblem> problems;
        EXPECT_FALSE(PictureReader::Read(c.text, "bad.yaml", problems)) << c.text;
        // Stops the test here, since the checks below index the first problem.
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_EQ(problems[0].file, "bad.yaml");
        EXPECT_EQ(problems[0].line, c.line) << c.text << problems[0].message;
        // Only a fragment is looked for, so the rest of the message can be reworded without
        // touching the table.
        EXPECT_NE(problems[0].message.find(c.says), std::string::npos) << c.text << problems[0].message;
    }
}

}  // namespace
}  // namespace cid::test
