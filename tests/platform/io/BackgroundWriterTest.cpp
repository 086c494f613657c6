#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/io/BackgroundWriter.h"
#include "platform/io/ScratchDir.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BackgroundWriter, TheLastWriteToAPathWinsAndEveryPathIsWritten) {
    test::ScratchDir dir;
    BackgroundWriter writer;
    for (int i = 0; i < 200; ++i) {
        writer.Write(dir / "slot0.xml", "save " + std::to_string(i));
        if (i % 50 == 0) writer.Write(dir / "slot1.xml", "other " + std::to_string(i));
    }
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(Contents(dir / "slot0.xml"), "save 199");
    EXPECT_EQ(Contents(dir / "slot1.xml"), "other 150");
}

TEST(BackgroundWriter, AFailedWriteIsLoggedAndReportedByFlush) {
    test::ScratchDir dir;
    std::ofstream(dir / "blocked") << "a file where a directory should be";
    BackgroundWriter writer;
    writer.Write(dir / "blocked" / "slot0.xml", "save");
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(Log::Contains("Save file not written, the previous one is kept"));
    writer.Write(dir / "slot0.xml", "save");
    EXPECT_TRUE(writer.Flush());
}

TEST(BackgroundWriter, QueuedWritesLandBeforeTheWriterGoes) {
    test::ScratchDir dir;
    {
        BackgroundWriter writer;
        for (int i = 0; i < 20; ++i) writer.Write(dir / ("slot" + std::to_string(i) + ".xml"), "x");
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Contents(dir / ("slot" + std::to_string(i) + ".xml")), "x");
}

// Saves asked for in the last frame before the game quits are still written while the
// process ends, whatever the process has already torn down by then. The child process
// runs the test again from its start, so the folder is one both find: named after this
// test binary, which is one per build.
TEST(BackgroundWriterDeathTest, SavesAskedForJustBeforeTheProcessEndsAreWritten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string binary = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("cid-writes-at-exit-" + std::to_string(std::hash<std::string>{}(binary)));
    constexpr int kSlots = 200;
    std::filesystem::remove_all(dir);
    for (int i = 0; i <= kSlots; ++i) std::filesystem::create_directories(dir / std::to_string(i));
    EXPECT_EXIT(
        {
            BackgroundWriter& writer = BackgroundWriter::Instance();
            writer.Write(dir / "0" / "slot0.xml", "x");
            writer.Flush();
            for (int i = 1; i <= kSlots; ++i) writer.Write(dir / std::to_string(i) / "slot0.xml", "x");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    for (int i = 0; i <= kSlots; ++i) EXPECT_EQ(Contents(dir / std::to_string(i) / "slot0.xml"), "x") << i;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cid
