/*
 * Checks that a write either puts the whole new content in place or keeps the previous file, and
 * tells which step failed. Write fills a temporary file in the target's directory, flushes and
 * closes it, renames it over the target, then flushes the directory. A result is written once the
 * rename is done and durable only when the directory is flushed too. Some tests use real
 * obstacles, such as a size limit or a directory at the target; others use Fault, whose calls
 * FileCalls::Scope puts in place of the system's.
 */
#include "platform/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/io/FileCalls.h"
#include "platform/io/ScratchDir.h"

namespace cid {
namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// just like an empty file.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lists dot files as well, which is how a forgotten temporary file would show. The order is
// unspecified, so sort before comparing more than one name.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

TEST(AtomicFile, CreatesTheDirectoryAndReplacesTheFileLeavingNothingElse) {
    test::ScratchDir dir;
    const auto file = dir / "slots" / "savedata0.xml";
    // The first pass has to create slots and the file, the second goes over a file that exists.
    for (const char* content : {"first", "second"}) {
        const FileWrite w = AtomicFile::Write(file, content);
        ASSERT_TRUE(w.written && w.durable) << w.problem;
        EXPECT_EQ(w.problem, "");
    }
    EXPECT_EQ(Slurp(file), "second");
    EXPECT_EQ(Entries(dir / "slots"), std::vector<std::string>{"savedata0.xml"});
}

TEST(AtomicFile, AFailedReplaceKeepsTheTargetAndRemovesTheTemporaryFile) {
    test::ScratchDir dir;
    const auto target = dir / "save";
    // A file cannot be renamed over a directory, so the write gets as far as the last step before
    // the replacement and fails there.
    std::filesystem::create_directory(target);
    const FileWrite w = AtomicFile::Write(target, "data");
    EXPECT_FALSE(w.written);
    EXPECT_NE(w.problem.find("cannot replace"), std::string::npos) << w.problem;
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save"});
}

// A full disk, as a file size limit, in a child process so the limit stays there.
TEST(AtomicFile, AWriteThatRunsOutOfSpaceKeepsThePreviousFile) {
    test::ScratchDir dir;
    const auto file = dir / "savedata0.xml";
    ASSERT_TRUE(AtomicFile::Write(file, "previous").written);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Going past the limit raises SIGXFSZ, which by default kills the process. With the signal
    // ignored the write call fails instead, and Write gets the chance to clean up and report.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes against 1 MiB of data: the temporary file can be begun but not finished.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child leaves through _exit, so its copy of dir is not destroyed and the parent still
        // finds the directory to check. The verdict travels in the exit status, 0 for a write that
        // failed with the expected message.
        const FileWrite w = AtomicFile::Write(file, std::string(1 << 20, 'x'));
        ::_exit(!w.written && w.problem.find("cannot write") != std::string::npos ? 0 : 1);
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
    // One byte over the limit of 100 is refused; the same file with a limit of 101 is read in
    // full, so the limit itself is allowed.
    ASSERT_TRUE(AtomicFile::Write(dir / "big", std::string(101, 'x')).written);
    EXPECT_FALSE(AtomicFile::Read(dir / "big", 100, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(dir / "big", 101, error), std::string(101, 'x'));
    EXPECT_FALSE(AtomicFile::Read(dir.Path(), 100, error));
}

// A pipe at the path used to hold the open forever, waiting for a writer.
TEST(AtomicFile, ReadRefusesAPipeWithoutWaitingOnIt) {
    test::ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "savedata0.xml").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(AtomicFile::Read(dir / "savedata0.xml", 100, error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    // A device that never comes to an end, refused for its type and not for its size.
    EXPECT_FALSE(AtomicFile::Read("/dev/zero", 100, error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
}

// Calls that fail at one step, as a disk can: the step is named by the call and, for
// open and fsync, whether it is the directory's.
struct Fault {
    // In the order in which Write takes the steps. None lets every step through.
    enum Step { None, CreateTemporary, WriteTemporary, FlushTemporary, CloseTemporary, Rename, OpenDirectory, FlushDirectory };
    // The functions in kCalls capture nothing, so they take their orders from these statics. The
    // values outlast a test, and each use has to set what it needs.
    static inline Step step;
    static inline int err;
    // Remembered from open because fsync and close get only a descriptor and cannot tell the
    // directory from the temporary file.
    static inline int directoryFd = -1;
    static inline int taken = 0;  // EEXIST answers still to give

    // Behaves like a failing system call: the reason in errno, and -1 as the result.
    static int Fail() {
        errno = err;
        return -1;
    }
    // The entries are open, write, fsync, close and rename. Each fails if its step is the chosen
    // one and otherwise passes the call on to the real system.
    static constexpr FileCalls kCalls{
        [](const char* path, int flags, mode_t mode) {
            const bool directory = (flags & O_DIRECTORY) != 0;
            // Answers as if the name were already taken, once for each count in taken, so that
            // Write has to come up with another name.
            if (!directory && taken > 0) {
                --taken;
                errno = EEXIST;
                return -1;
            }
            if (step == (directory ? OpenDirectory : CreateTemporary)) return Fail();
            const int fd = FileCalls::System().open(path, flags, mode);
            if (directory) directoryFd = fd;
            return fd;
        },
        [](int fd, const void* data, std::size_t size) -> ssize_t {
            return step == WriteTemporary ? Fail() : FileCalls::System().write(fd, data, size);
        },
        [](int fd) {
            return step == (fd == directoryFd ? FlushDirectory : FlushTemporary) ? Fail() : FileCalls::System().fsync(fd);
        },
        [](int fd) {
            // The real close runs even when a failure is to be reported, otherwise each such case
            // would leak a descriptor.
            const int result = FileCalls::System().close(fd);
            return step == CloseTemporary && fd != directoryFd ? Fail() : result;
        },
        [](const char* from, const char* to) { return step == Rename ? Fail() : FileCalls::System().rename(from, to); },
    };
};

TEST(AtomicFile, EveryStepReportsItsFailure) {
    struct Case {
        Fault::Step step;
        int err;
        bool written;
        const char* problem;
    };
    // The rename divides the table: a failure before or at it leaves the old file, one after it
    // leaves the new content in place with written true.
    const Case cases[] = {
        {Fault::CreateTemporary, EACCES, false, "cannot create"},
        {Fault::WriteTemporary, ENOSPC, false, "cannot write"},
        {Fault::FlushTemporary, EIO, false, "cannot flush"},
        {Fault::CloseTemporary, EIO, false, "cannot close"},
        {Fault::Rename, EXDEV, false, "cannot replace"},
        // The new content is in place, but not known to survive a power loss.
        {Fault::OpenDirectory, EACCES, true, "cannot open the directory"},
        {Fault::FlushDirectory, EIO, true, "cannot flush the directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        test::ScratchDir dir;
        const auto file = dir / "savedata0.xml";
        // Done with the real calls, so that there is a sound previous file and the fault meets
        // only the second write.
        ASSERT_TRUE(AtomicFile::Write(file, "previous").durable);
        Fault::step = c.step;
        Fault::err = c.err;
        FileWrite w;
        {
            // The faulty calls hold only within these braces; the next round's first write needs
            // the real ones again.
            const FileCalls::Scope faulty(Fault::kCalls);
            w = AtomicFile::Write(file, "new");
        }
        EXPECT_EQ(w.written, c.written);
        // False in every row, even where written is true: only a flushed directory makes the new
        // name durable.
        EXPECT_FALSE(w.durable);
        EXPECT_NE(w.problem.find(c.problem), std::string::npos) << w.problem;
        // The message names both the step and the system's reason for it.
        EXPECT_NE(w.problem.find(std::strerror(c.err)), std::string::npos) << w.problem;
        EXPECT_EQ(Slurp(file), c.written ? "new" : "previous");
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"savedata0.xml"}) << "no temporary file is left";
    }
}

// Before, a later process with the same process id (the first process of a container
// always has 1) met the temporary file a killed one left and could never save.
TEST(AtomicFile, LeftoversNeitherBlockASaveNorStay) {
    test::ScratchDir dir;
    const auto file = dir / "savedata0.xml";
    // The first two carry this process's own id, as if an earlier process had had the same one.
    // The third belongs to a different target and has a third part in its name, yet the save
    // removes it as well.
    const std::vector<std::string> leftovers{
        fmt::format(".savedata0.xml.{}-0.tmp", ::getpid()),
        fmt::format(".savedata0.xml.{}-1.tmp", ::getpid()),
        ".savedata1.xml.1-0-0a1b2c3d.tmp",
    };
    for (const std::string& name : leftovers) std::ofstream(dir / name) << "half a save";
    // Each of these resembles a temporary name but lacks part of the pattern: .x.TMP1.tmp, for
    // one, has the dot and the ending but no pair of numbers. They must survive the clean-up.
    const std::vector<std::string> kept{".hidden", "notes.tmp", "savedata0.xml.bak", ".x.TMP1.tmp"};
    for (const std::string& name : kept) std::ofstream(dir / name) << "not ours";
    ASSERT_TRUE(AtomicFile::Write(file, "saved").written);
    std::vector<std::string> expected = kept;
    expected.push_back("savedata0.xml");
    std::vector<std::string> found = Entries(dir.Path());
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // A name taken at the moment of creation is given up for another.
    Fault::step = Fault::None;
    // Five attempts to create the temporary file are refused and the sixth goes through. That the
    // count is back at 0 below shows that Write really tried again each time.
    Fault::taken = 5;
    {
        const FileCalls::Scope busy(Fault::kCalls);
        const FileWrite w = AtomicFile::Write(file, "again");
        EXPECT_TRUE(w.written) << w.problem;
    }
    EXPECT_EQ(Fault::taken, 0);
    EXPECT_EQ(Slurp(file), "again");
}

TEST(AtomicFile, TemporaryNamesAreRecognised) {
    // The form is a dot, the target's name, which may have dots itself, two numbers joined by a
    // hyphen, an optional third part in hexadecimal, and .tmp.
    for (const char* name : {".savedata0.xml.12-0.tmp", ".settings.txt.1-3-0a9f.tmp", ".a.b.1-2.tmp"})
        EXPECT_TRUE(AtomicFile::IsTemporaryName(name)) << name;
    // A name accepted by mistake could cost someone a file, since a save removes leftovers. Close
    // misses are refused: .12-1.tmp has no target name, .a.12-.tmp lacks its second number, and
    // the g in .a.1-2-g.tmp is not a hexadecimal digit.
    for (const char* name : {"savedata0.xml.12-0.tmp", ".savedata0.xml.tmp", ".savedata0.xml.12-0.tmpx",
                             ".savedata0.xml.12x.tmp", "..tmp", ".12-1.tmp", ".a..tmp",
                             ".face.tmp", ".a.12-.tmp", ".a.-1.tmp", ".a.1-2-.tmp", ".a.1-2-g.tmp"})
        EXPECT_FALSE(AtomicFile::IsTemporaryName(name)) << name;
}

}  // namespace
}  // namespace cid
