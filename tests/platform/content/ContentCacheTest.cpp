// The content cache: a second reading of unchanged files takes the snapshot of the
// first and gives exactly what parsing gives; an edited file, or a damaged snapshot,
// is parsed afresh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ContentTestComponents.h"
#include "platform/content/ContentCache.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSnapshot.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

namespace fs = std::filesystem;

// A whole library is turned into snapshot bytes plus printed problems, so one equality check
// covers both what was loaded and what was complained about. The reference is a reading with the
// cache directory unset; readings with it set must equal that. Equality alone cannot tell a cache
// hit from a new parse, so the fixture also compares the inodes of the snapshot files. The cache
// directory is static state, so tests set it before they read and the fixture clears it
// afterwards.
const fs::path kData = fs::path(CID_TEST_DATA_DIR) / "content";

// A scene read on top of a folder: its copies use the folder's templates.
constexpr const char* kOnTop = R"(scene: OnTop
objects:
  - instance: Crate
    name: Box
    position: [1, 2, 3]
  - name: Pointer
    components:
      - type: Probe
        target: Box
        spawn: Spark
)";

// Everything a library holds, as bytes, and its problems as printed.
struct Reading {
    std::string descriptions;
    std::vector<std::string> problems;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// Uses a library of its own, so nothing but the cache carries over between calls. The folder goes
// first because the scene text places its Crate and refers to its Spark.
Reading Read(const fs::path& folder, bool withScene = false) {
    ContentLibrary library;
    Reading r;
    for (const ContentProblem& p : library.LoadDirectory(folder)) r.problems.push_back(p.ToString());
    if (withScene)
        for (const ContentProblem& p : library.LoadString(kOnTop, "on-top.yaml")) r.problems.push_back(p.ToString());
    // The arguments that do not come from the library are the same on each call, so two results
    // differ just where the libraries do. Two failed writes would compare equal, which is why the
    // first test rules that text out.
    r.descriptions = ContentSnapshot::Write("", library.modelNames(), {}, library.templates(), library.scenes(),
                                                 library.clipsUsed(), {}, "")
                         .value_or("(not writable)");
    return r;
}

class ContentCacheTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_ / "cache"); }
    // The directory is static and would outlive the fixture, leaving later tests in the process
    // with a cache inside this test's folder.
    void TearDown() override { ContentCache::SetDirectory({}); }

    std::vector<fs::path> Snapshots() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir_ / "cache")) files.push_back(e.path());
        return files;
    }
    // Which file each snapshot is: one written again is a new file renamed over it.
    std::map<fs::path, ino_t> Files() const {
        // Comparing two of these maps finds added, removed and rewritten snapshots at once. A file
        // that stat cannot examine is left out.
        std::map<fs::path, ino_t> files;
        for (const fs::path& f : Snapshots()) {
            struct stat st {};
            if (stat(f.c_str(), &st) == 0) files.emplace(f, st.st_ino);
        }
        return files;
    }

    ScratchDir dir_;
};

TEST_F(ContentCacheTest, ASecondReadingTakesTheSnapshotAndEqualsParsing) {
    struct Case {
        fs::path folder;
        bool withScene;
    };
    for (const Case& c : {Case{kData / "good", true}, Case{kData / "broken", false}, Case{CID_CONTENT_DIR, false}}) {
        SCOPED_TRACE(c.folder.string());
        fs::remove_all(dir_ / "cache");
        // From the second case on, the previous case's directory is still set; without this the
        // reference reading would go through the cache too.
        ContentCache::SetDirectory({});
        const Reading parsed = Read(c.folder, c.withScene);
        ASSERT_NE(parsed.descriptions, "(not writable)");

        ContentCache::SetDirectory(dir_ / "cache");
        EXPECT_EQ(Read(c.folder, c.withScene), parsed);
        ASSERT_EQ(Snapshots().size(), c.withScene ? 2u : 1u);
        const auto written = Files();
        EXPECT_EQ(Read(c.folder, c.withScene), parsed);
        EXPECT_EQ(Files(), written) << "the snapshot was parsed again, not read";
    }
}

TEST_F(ContentCacheTest, AnEditedFileIsReadAfresh) {
    const fs::path folder = dir_ / "content";
    fs::copy(kData / "good", folder, fs::copy_options::recursive);
    const fs::path spark = folder / "templates" / "Spark.yaml";
    std::string text;
    {
        std::ifstream in(spark);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(text.find("tag: Effect"), std::string::npos);
    ContentCache::SetDirectory(dir_ / "cache");

    const auto tagOfSpark = [&] {
        ContentLibrary library;
        library.LoadDirectory(folder);
        return library.FindTemplate("Spark")->root->tag;
    };
    const auto write = [&](const std::string& t) { std::ofstream(spark, std::ios::trunc) << t; };
    EXPECT_EQ(tagOfSpark(), "Effect");
    std::string edited = text;
    // Replaces the 11 bytes of the old tag line. The new tag has a letter that takes two bytes in
    // UTF-8, so the file also grows by one byte.
    edited.replace(edited.find("tag: Effect"), 11, "tag: Fumaça");
    write(edited);
    EXPECT_EQ(tagOfSpark(), "Fumaça");
    write(text);
    EXPECT_EQ(tagOfSpark(), "Effect");
    EXPECT_EQ(Snapshots().size(), 1u) << "an edit replaces the folder's snapshot";
}

TEST_F(ContentCacheTest, ADamagedSnapshotIsIgnoredAndWrittenAgain) {
    const fs::path folder = kData / "good";
    ContentCache::SetDirectory({});
    const Reading parsed = Read(folder);
    ContentCache::SetDirectory(dir_ / "cache");
    Read(folder);
    ASSERT_EQ(Snapshots().size(), 1u);
    const fs::path file = Snapshots()[0];
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = whole;
    // Toggles one bit near the end, so neither the length nor the start of the file gives the
    // damage away.
    flipped[flipped.size() - 3] ^= 0x20;
    std::string head = whole;
    head[0] = 'C';
    const std::vector<Damage> damages = {
        {"empty", ""},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"one bit changed", flipped},
        {"another program's header", head},
        {"something else", "scene: Yard\nobjects: []\n"},
        {"longer", whole + "x"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
        EXPECT_EQ(Read(folder), parsed);
        std::ifstream in(file, std::ios::binary);
        // Equal bytes also mean that writing is repeatable: the same content gives the same
        // snapshot.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), whole) << "written again whole";
    }
}

TEST_F(ContentCacheTest, TheLeastRecentlyUsedSnapshotsGo) {
    ContentCache::SetDirectory(dir_ / "cache");
    const auto read = [](const std::string& name) {
        ContentLibrary library;
        return library.LoadString("scene: " + name + "\nobjects: []\n", name + ".yaml");
    };
    read("Kept");
    // Together with Kept this reads kMaxSnapshots + 9 different texts, so nine snapshots have to
    // go. Kept is read again after i = 0, 8, 16 and so on, so at most eight others come between
    // two uses, and it must survive although it was written first.
    for (std::size_t i = 0; i < ContentCache::kMaxSnapshots + 8; ++i) {
        read("Passing" + std::to_string(i));
        if (i % 8 == 0) read("Kept");
    }
    EXPECT_EQ(Snapshots().size(), ContentCache::kMaxSnapshots);
    const auto kept = Files();
    // Had Kept been removed, this reading would write it anew and the file map would change.
    read("Kept");
    EXPECT_EQ(Files(), kept) << "the snapshot in use was removed";
}

}  // namespace
}  // namespace cid::test
