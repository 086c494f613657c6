/*
 * Takes a small record through XMLOp to a file and back, then through a save and two loads that
 * fail. Each test first points the persistent data path at a scratch folder, because relative
 * names resolve against it. Serialize gives no result itself: WaitForWrites has to come before the
 * file is looked at, and it tells whether the write succeeded.
 */
#include "platform/xml/XMLOp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Application.h"
#include "platform/io/ScratchDir.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// Any record with a field list maps the same way.
struct Scores {
    std::int32_t best = 3;
    // An empty optional is a different state from a list with no values.
    std::optional<std::vector<float>> times;

    static constexpr std::string_view kXmlName = "Scores";
    // Ties each XML name to a member. List gives times an element of its own with one child per
    // value, as in the text checked below.
    static constexpr auto XmlFields() {
        return std::tuple{XmlField{"best", &Scores::best}, XmlField{"times", &Scores::times, XmlCollection::List}};
    }
};

TEST(XMLOp, RelativePathsAreUnderTheDataDirectory) {
    test::ScratchDir dir;
    Application::SetPersistentDataPath(dir.Path());
    EXPECT_EQ(XMLOp::DataPath("savedata0.xml"), dir / "savedata0.xml");
    Scores scores;
    // Differs from the default of 3, so a record that was read back without its values would not
    // compare equal.
    scores.best = 9;
    scores.times = {1.5f, 2.0f};
    XMLOp::Serialize(scores, "savedata0.xml");
    ASSERT_TRUE(XMLOp::WaitForWrites());
    EXPECT_TRUE(std::filesystem::exists(dir / "savedata0.xml"));
    const std::optional<Scores> back = XMLOp::Deserialize<Scores>("savedata0.xml");
    ASSERT_TRUE(back);
    EXPECT_TRUE(XmlRecord::Equal(*back, scores));
    EXPECT_NE(XMLOp::ToXml(scores).find("<times>\n    <float>1.5</float>"), std::string::npos);
}

TEST(XMLOp, FailuresAreLoggedAndTheGameGoesOn) {
    test::ScratchDir dir;
    // The data path names a plain file, so no directory can be made there and the write has to
    // fail.
    Application::SetPersistentDataPath(dir / "blocked");
    std::ofstream(dir / "blocked") << "a file where the directory should be";
    XMLOp::Serialize(Scores(), "savedata0.xml");
    EXPECT_FALSE(XMLOp::WaitForWrites());
    EXPECT_TRUE(Log::Contains("Save file not written, the previous one is kept: cannot create directory"));

    Application::SetPersistentDataPath(dir.Path());
    EXPECT_FALSE(XMLOp::Deserialize<Scores>("savedata1.xml"));
    EXPECT_TRUE(Log::Contains("Save file not read: cannot open"));
    // Sound XML with a wrong value: one bad field refuses the whole record, and the message gives
    // file, line, element and text.
    std::ofstream(dir / "savedata2.xml") << "<Scores><best>x</best></Scores>";
    EXPECT_FALSE(XMLOp::Deserialize<Scores>("savedata2.xml"));
    EXPECT_TRUE(Log::Contains("savedata2.xml: line 1: element 'best' holds 'x', which is not a number"));
}

}  // namespace
}  // namespace cid
