#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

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

// A child saves numbered records without end and is killed at moments spread over its
// writes, a few hundred times; the file left must always load, and hold the last save
// the child finished or the one it was writing.
TEST(SaveCrash, AKilledSaveLeavesTheNewestOrThePreviousRecord) {
    constexpr int kKills = 300;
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
    std::size_t leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        leftovers += AtomicFile::IsTemporaryName(e.path().filename().string());
    RecordProperty("kills", kKills);
    RecordProperty("finished_save_found", finishedFound);
    RecordProperty("save_in_progress_found", inProgressFound);
    RecordProperty("temporary_files_left", static_cast<int>(leftovers));
}

}  // namespace
}  // namespace cid
