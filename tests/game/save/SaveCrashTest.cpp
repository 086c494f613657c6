#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/save/SaveDataFile.h"
#include "platform/io/ScratchDir.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

SaveDataFile Large(char fill, std::int32_t money) {
    SaveDataFile record;
    record.Money = money;
    record.DialogueManagerData = std::string(std::size_t{2} << 20, fill);
    record.cityTriggers = std::vector<std::string>(2000, std::string(40, fill));
    return record;
}

// A child saves two records in turn without end and is killed at moments spread over
// its writes; the file must always hold one whole record.
TEST(SaveCrash, AKilledSaveLeavesTheOldOrTheNewRecord) {
    test::ScratchDir dir;
    const auto file = dir / "savedata0.xml";
    const SaveDataFile first = Large('a', 1), second = Large('b', 2), third = Large('c', 3);
    for (const int delayMs : {0, 1, 2, 3, 5, 8, 13, 21}) {
        ASSERT_TRUE(XMLOp::SerializeToFile(first, file));
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            for (bool even = true;; even = !even) {
                XMLOp::SerializeToFile(even ? second : third, file);
                if (::write(saved[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(saved[1]);
        char byte;
        ASSERT_EQ(::read(saved[0], &byte, 1), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(saved[0]);
        EXPECT_TRUE(WIFSIGNALED(status));

        std::string error;
        const std::optional<SaveDataFile> read = XMLOp::DeserializeFromFile<SaveDataFile>(file, error);
        ASSERT_TRUE(read) << "killed after " << delayMs << " ms: " << error;
        EXPECT_TRUE(XmlRecord::Equal(*read, read->Money == 2 ? second : third)) << "killed after " << delayMs << " ms";
    }
}

}  // namespace
}  // namespace cid
