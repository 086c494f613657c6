/*
 * Runs the save commands on files in a scratch folder and checks their return codes, their
 * messages and what they write. Input comes either from a record serialized with XMLOp or from XML
 * written by hand, which can hold what the serializer would not produce. Output is compared whole,
 * so a change in field order, spacing or wording fails here.
 */
#include "app/SaveCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "game/savefile/SaveDataFile.h"
#include "platform/io/ScratchDir.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

TEST(SaveCommands, ShowPrintsTheRecordAsJson) {
    test::ScratchDir dir;
    SaveDataFile record;
    record.Level = 2;
    // An accented letter in UTF-8, then characters that JSON must escape. XML 1.0 cannot hold the
    // last one, U+0001, and it comes out as U+FFFD, the bytes EF BF BD.
    record.Name = "\"Z\xC3\xA9\"\\\n\t\x01";
    const float inf = std::numeric_limits<float>::infinity();
    // JSON has no number for infinity or NaN, so these are expected as strings, while negative
    // zero keeps its sign as -0.
    record.playerPositions = {{12.5f, -0.0f, 1e-5f}, {inf, -inf, std::numeric_limits<float>::quiet_NaN()}};
    record.unlockedSkins = {true};
    // Present but empty, so it prints as [], unlike the untouched auntTriggers, which prints as
    // null.
    record.getedItens.emplace();
    record.quests = {"Boas vindas "};
    ASSERT_TRUE(XMLOp::SerializeToFile(record, dir / "savedata0.xml"));
    std::ostringstream out, err;
    EXPECT_EQ(SaveShow(dir / "savedata0.xml", out, err), 0);
    EXPECT_EQ(out.str(),
              "{\n"
              "  \"isMale\": false,\n"
              "  \"XP\": 0,\n"
              "  \"Money\": 0,\n"
              "  \"SceneID\": 0,\n"
              "  \"Score\": 0,\n"
              "  \"Level\": 2,\n"
              "  \"skinIndex\": 0,\n"
              "  \"Name\": \"\\\"Z\xC3\xA9\\\"\\\\\\n\\t\xEF\xBF\xBD\",\n"
              "  \"playerPositions\": [[12.5,-0,1E-05],[\"INF\",\"-INF\",\"NaN\"]],\n"
              "  \"auntTriggers\": null,\n"
              "  \"cityTriggers\": null,\n"
              "  \"unlockedSkins\": [true],\n"
              "  \"Activations\": [],\n"
              "  \"unlockedMinigames\": [false,false,false,false,false],\n"
              "  \"watchedVideos\": [false,false,false,false],\n"
              "  \"DialogueManagerData\": null,\n"
              "  \"getedItens\": [],\n"
              "  \"questState\": null,\n"
              "  \"quests\": [\"Boas vindas \"]\n"
              "}\n");
    EXPECT_EQ(err.str(), "");
}

TEST(SaveCommands, ReadingErrorsExitWithOne) {
    test::ScratchDir dir;
    // Exponent notation is refused for XP, although many number parsers would read it as 1000.
    std::ofstream(dir / "bad.xml") << "<SaveDataFile><XP>1e3</XP></SaveDataFile>";
    std::ostringstream out, err;
    EXPECT_EQ(SaveShow(dir / "bad.xml", out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "error: " + (dir / "bad.xml").string() +
                             ": line 1: element 'XP' holds '1e3', which is not a number\n");
    // A rewrite that cannot read its input must not leave an output file behind.
    EXPECT_EQ(SaveRewrite(dir / "bad.xml", dir / "out.xml", err), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.xml"));
}

TEST(SaveCommands, RewriteWritesTheProgramsOwnLayout) {
    test::ScratchDir dir;
    // A byte order mark, CRLF line ends, an unknown element, quests ahead of XP and spaces around
    // the number: all must be accepted on reading.
    std::ofstream(dir / "in.xml") << "\xEF\xBB\xBF<SaveDataFile>\r\n\t<Pet>cat</Pet>\r\n\t<quests><string>Bom vizinho"
                                     "</string></quests><XP> 7 </XP>\r\n</SaveDataFile>";
    std::ostringstream err;
    ASSERT_EQ(SaveRewrite(dir / "in.xml", dir / "out.xml", err), 0) << err.str();
    // Pet has no place in the record, so it is gone from the rewritten file.
    SaveDataFile expected;
    expected.XP = 7;
    expected.quests = {"Bom vizinho"};
    std::ifstream in(dir / "out.xml");
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), XMLOp::ToXml(expected));
}

}  // namespace
}  // namespace cid
