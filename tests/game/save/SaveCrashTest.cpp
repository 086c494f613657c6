// Saves killed at random moments: what is left always loads, and the next process
// clears the temporary files.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/AppProcess.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/ScratchDir.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

// Save number `n`: its number is its money, and every other one is large, so that kills
// land in short and in long writes alike.
SaveDataFile Numbered(std::int32_t n) {
    SaveDataFile record;
    record.Money = n;
    record.DialogueManagerData = std::string(n % 2 ? std::size_t{256} << 10 : std::size_t{1} << 10, static_cast<char>('a' + n % 26));
    record.cityTriggers = std::vector<std::string>(50, std::string(40, static_cast<char>('a' + n % 26)));
    return record;
}

// Reads the numbers of the saves the child finished, without waiting; the last one.
std::int32_t LastFinished(int pipe, std::int32_t last) {
    std::int32_t n = 0;
    while (::read(pipe, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    return last;
}

// How many kills: a few hundred, or CID_SAVE_KILLS for a longer run (the figures of
// docs/reliability.md).
int Kills() {
    const char* asked = std::getenv("CID_SAVE_KILLS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 300;
}

// The temporary files left in `dir`.
std::size_t Leftovers(const test::ScratchDir& dir) {
    std::size_t found = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        found += AtomicFile::IsTemporaryName(e.path().filename().string());
    return found;
}

// A child saves numbered records without end and is killed at moments spread over its
// writes, a few hundred times; the file left must always load, and hold the last save
// the child finished or the one it was writing. The next process to save there clears
// the temporary files the kills left.
TEST(SaveCrash, AKilledSaveLeavesTheNewestOrThePreviousRecord) {
    const int kKills = Kills();
    test::ScratchDir dir;
    const auto file = dir / "savedata0.xml";
    std::int32_t newest = 0;
    ASSERT_TRUE(XMLOp::SerializeToFile(Numbered(newest), file));
    int finishedFound = 0, inProgressFound = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int finished[2];
        ASSERT_EQ(::pipe(finished), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(finished[0]);
            for (std::int32_t n = newest + 1;; ++n) {
                if (!XMLOp::SerializeToFile(Numbered(n), file)) ::_exit(1);
                if (::write(finished[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(1);
            }
        }
        ::close(finished[1]);
        std::int32_t first = 0;
        ASSERT_EQ(::read(finished[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds((kill * 7919) % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child saved without fault until killed";
        ::fcntl(finished[0], F_SETFL, O_NONBLOCK);
        const std::int32_t last = LastFinished(finished[0], first);
        ::close(finished[0]);

        std::string error;
        const std::optional<SaveDataFile> read = XMLOp::DeserializeFromFile<SaveDataFile>(file, error);
        ASSERT_TRUE(read) << "kill " << kill << ": " << error;
        ASSERT_TRUE(read->Money == last || read->Money == last + 1)
            << "kill " << kill << ": the file holds save " << read->Money << ", the child had finished " << last;
        EXPECT_TRUE(XmlRecord::Equal(*read, Numbered(read->Money))) << "kill " << kill;
        (read->Money == last ? finishedFound : inProgressFound)++;
        newest = read->Money;
    }
    const std::size_t leftovers = Leftovers(dir);
    // The game started again, saving there (a process of its own, so with no memory of
    // the folder).
    const test::AppRun next =
        test::RunApp(dir.Path(), fmt::format("save rewrite '{0}' '{0}'", file.string()));
    ASSERT_EQ(next.status, 0) << next.out;
    EXPECT_EQ(Leftovers(dir), 0u) << "of " << leftovers << " temporary files the kills left";
    RecordProperty("kills", kKills);
    RecordProperty("finished_save_found", finishedFound);
    RecordProperty("save_in_progress_found", inProgressFound);
    RecordProperty("temporary_files_left", static_cast<int>(leftovers));
}

}  // namespace
}  // namespace cid
