// The dialogue database in the content cache: a second load of unchanged text takes
// the snapshot and holds exactly what parsing gives; edited text is parsed afresh; damaged
// bytes read as nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ContentCache.h"
#include "platform/dialogue/DialogueSnapshot.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGameDatabase = fs::path(CID_CONTENT_DIR) / "dialogue" / "database.yaml";

class DialogueSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "cache"); }
    void TearDown() override { ContentCache::SetDirectory({}); }

    // Every field of a database, as the snapshot writes them.
    static std::string Bytes(const std::optional<DialogueDatabase>& db) {
        return db ? DialogueSnapshot::Write(*db, "") : std::string("(nothing)");
    }
    static std::string Load(const fs::path& file) {
        std::vector<ContentProblem> problems;
        const std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(file, problems);
        EXPECT_TRUE(problems.empty());
        return Bytes(db);
    }
    std::vector<fs::path> Snapshots() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir_ / "cache")) files.push_back(e.path());
        return files;
    }

    ScratchDir dir_;
};

TEST_F(DialogueSnapshotTest, ASecondLoadTakesTheSnapshotAndEqualsParsing) {
    const std::string parsed = Load(kGameDatabase);
    ASSERT_NE(parsed, "(nothing)");
    ContentCache::SetDirectory(dir_ / "cache");
    EXPECT_EQ(Load(kGameDatabase), parsed);
    ASSERT_EQ(Snapshots().size(), 1u);
    const fs::file_time_type written = fs::last_write_time(Snapshots()[0]);
    EXPECT_EQ(Load(kGameDatabase), parsed);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_NE(fs::last_write_time(Snapshots()[0]), written) << "read, which marks it used";

    // Edited text is parsed again, and the snapshot replaced.
    const fs::path own = dir_ / "database.yaml";
    std::ofstream(own) << "variables:\n  Moedas: 3\n";
    ContentCache::SetDirectory({});
    const std::string three = Load(own);
    ContentCache::SetDirectory(dir_ / "cache");
    EXPECT_EQ(Load(own), three);
    std::ofstream(own, std::ios::trunc) << "variables:\n  Moedas: 4\n";
    ContentCache::SetDirectory({});
    const std::string four = Load(own);
    ContentCache::SetDirectory(dir_ / "cache");
    EXPECT_NE(four, three);
    EXPECT_EQ(Load(own), four);
    EXPECT_EQ(Snapshots().size(), 2u);
}

TEST_F(DialogueSnapshotTest, DamagedBytesReadAsNothing) {
    std::vector<ContentProblem> problems;
    const std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(kGameDatabase, problems);
    ASSERT_TRUE(db);
    const std::string whole = DialogueSnapshot::Write(*db, "key");
    EXPECT_EQ(Bytes(DialogueSnapshot::Read(whole, "key")), Bytes(db));
    EXPECT_FALSE(DialogueSnapshot::Read(whole, "another key"));
    std::string flipped = whole;
    flipped[flipped.size() / 2] ^= 0x20;
    EXPECT_FALSE(DialogueSnapshot::Read(flipped, "key"));
    EXPECT_FALSE(DialogueSnapshot::Read(whole + "x", "key"));
    // Cut anywhere, the bytes are short of what they say they hold.
    for (std::size_t n = 0; n < whole.size(); n += 97) EXPECT_FALSE(DialogueSnapshot::Read(whole.substr(0, n), "key"));
}

}  // namespace
}  // namespace cid::test
