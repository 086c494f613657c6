/*
 * Stamps a scratch file with a known modification time and checks that LastWritten returns exactly
 * that time_t, and nullopt for a sibling path that was never created.
 */
#include "platform/io/FileTime.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <fstream>

#include "platform/io/ScratchDir.h"

namespace cid {
namespace {

TEST(FileTime, GivesTheLastWriteAsCalendarTimeAndNothingForAMissingFile) {
    test::ScratchDir dir;
    const auto file = dir / "savedata0.xml";
    std::ofstream(file) << "x";
    const std::time_t written = 1'700'000'000;  // 14 Nov 2023
    // Access time first, then modification time.
    const utimbuf times{written, written};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    EXPECT_EQ(FileTime::LastWritten(file), written);
    EXPECT_EQ(FileTime::LastWritten(dir / "savedata1.xml"), std::nullopt);
}

}  // namespace
}  // namespace cid
