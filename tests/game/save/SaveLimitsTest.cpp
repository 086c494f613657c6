#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>

#include "app/SaveCommands.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/core/Application.h"
#include "platform/io/ScratchDir.h"
#include "platform/log/Log.h"
#include "platform/xml/XMLOp.h"
#include "platform/xml/XmlDocument.h"

namespace cid {
namespace {

SaveDataFile Oversized() {
    SaveDataFile record;
    record.Money = 2;
    // One validated dialogue script could grow a variable this far.
    record.DialogueManagerData = std::string(XmlDocument::kMaxBytes + 1, 'v');
    return record;
}

// The reader refuses a file over its limit, so writing one used to lose the save for good.
TEST(SaveLimits, ASaveTheReaderWouldRefuseNeverReplacesTheGoodOne) {
    test::ScratchDir dir;
    SaveDataFile good;
    good.Money = 1;
    ASSERT_TRUE(XMLOp::SerializeToFile(good, dir / "savedata0.xml"));

    EXPECT_FALSE(XMLOp::SerializeToFile(Oversized(), dir / "savedata0.xml"));
    EXPECT_TRUE(Log::Contains("Save file not written, the previous one is kept"));
    EXPECT_TRUE(Log::Contains("would not load back: document too large"));

    Application::SetPersistentDataPath(dir.Path());
    (void)XMLOp::TakeWriteFailure();
    XMLOp::Serialize(Oversized(), SaveDataFile::FileName(0));
    EXPECT_FALSE(XMLOp::WaitForWrites());
    const std::optional<std::string> failure = XMLOp::TakeWriteFailure();
    ASSERT_TRUE(failure) << "the game is given the reason, to tell the player";
    EXPECT_NE(failure->find("document too large"), std::string::npos) << *failure;
    EXPECT_FALSE(XMLOp::TakeWriteFailure()) << "a failure is told once";

    std::string error;
    const std::optional<SaveDataFile> back = XMLOp::DeserializeFromFile<SaveDataFile>(dir / "savedata0.xml", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Money, 1) << "the previous save stays";
}

// `save show` and loading used to wait forever on a pipe at the save path.
TEST(SaveLimits, APipeAtTheSavePathIsRefusedAtOnce) {
    test::ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "savedata0.xml").c_str(), 0600), 0);
    std::ostringstream out, err;
    EXPECT_EQ(SaveShow(dir / "savedata0.xml", out, err), 1);
    EXPECT_NE(err.str().find("is not a regular file"), std::string::npos) << err.str();
    Application::SetPersistentDataPath(dir.Path());
    EXPECT_FALSE(XMLOp::Deserialize<SaveDataFile>("savedata0.xml"));
    EXPECT_TRUE(Log::Contains("is not a regular file"));
}

}  // namespace
}  // namespace cid
