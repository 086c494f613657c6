#include "platform/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/ScratchDir.h"

namespace cid {
namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

TEST(AtomicFile, CreatesTheDirectoryAndReplacesTheFileLeavingNothingElse) {
    test::ScratchDir dir;
    const auto file = dir / "slots" / "savedata0.xml";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(file, "second", error)) << error;
    EXPECT_EQ(Slurp(file), "second");
    EXPECT_EQ(Entries(dir / "slots"), std::vector<std::string>{"savedata0.xml"});
}

TEST(AtomicFile, AFailedReplaceKeepsTheTargetAndRemovesTheTemporaryFile) {
    test::ScratchDir dir;
    const auto target = dir / "save";
    std::filesystem::create_directory(target);
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(target, "data", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save"});
}

// A full disk, as a file size limit, in a child process so the limit stays there.
TEST(AtomicFile, AWriteThatRunsOutOfSpaceKeepsThePreviousFile) {
    test::ScratchDir dir;
    const auto file = dir / "savedata0.xml";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "previous", error)) << error;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string message;
        const bool written = AtomicFile::Write(file, std::string(1 << 20, 'x'), message);
        ::_exit(!written && message.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Slurp(file), "previous");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"savedata0.xml"});
}

TEST(AtomicFile, ReadRefusesMissingAndOversizedFiles) {
    test::ScratchDir dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::Read(dir / "none", 100, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    ASSERT_TRUE(AtomicFile::Write(dir / "big", std::string(101, 'x'), error));
    EXPECT_FALSE(AtomicFile::Read(dir / "big", 100, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(dir / "big", 101, error), std::string(101, 'x'));
    EXPECT_FALSE(AtomicFile::Read(dir.Path(), 100, error));
}

}  // namespace
}  // namespace cid
