#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace
}  // namespace cid
