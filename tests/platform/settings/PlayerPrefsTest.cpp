/*
 * Checks that settings survive a restart, that hand-edited files are read, and that damaged files
 * and failed saves are reported. A restart is imitated by resetting the static state, after which
 * the next read has to come from the file. Saving goes through a background writer, so a test
 * waits for the writes before it restarts or looks at the outcome.
 */
#include "platform/settings/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/StaticState.h"
#include "platform/io/BackgroundWriter.h"
#include "platform/io/ScratchDir.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

class PlayerPrefsTest : public testing::Test {
protected:
    // Members are built before the constructor body runs, so the directory's path is ready here.
    PlayerPrefsTest() { Application::SetConfigPath(dir_.Path()); }

    // What the next run of the game sees.
    static void Restart() { StaticState::ResetAll(); }

    void WriteFile(const std::string& text) const {
        // Binary mode keeps the line ends and odd bytes as given. The temporary stream closes at
        // the end of the statement, so the text is on disk before the next read.
        std::ofstream(PlayerPrefs::FilePath(), std::ios::binary) << text;
    }

    test::ScratchDir dir_;
};

TEST_F(PlayerPrefsTest, SavedSettingsAreThereNextRun) {
    EXPECT_EQ(PlayerPrefs::GetFloat("volumeFX", 0.8f), 0.8f);
    // Reading with a default must not create the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("volumeFX"));
    // The key holds the format's own signs ('=', '#', '%'), a line break and bytes beyond ASCII,
    // so it survives only if it is escaped in the file.
    const std::string odd = "vol=ume #1\n%\xC3\xA9";
    PlayerPrefs::SetFloat("volumeFX", 0.25f);
    PlayerPrefs::SetFloat(odd, -0.0f);
    PlayerPrefs::SetFloat("", 2);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    ASSERT_TRUE(PlayerPrefs::WaitForWrites());
    // Set after the save, so the restart must lose it.
    PlayerPrefs::SetFloat("unsaved", 1);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("volumeFX", 1), 0.25f);
    EXPECT_TRUE(PlayerPrefs::HasKey(odd));
    // -0.0 equals 0.0 in a comparison; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat(odd, 1)));
    EXPECT_EQ(PlayerPrefs::GetFloat(""), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("volumeFX"));
}

TEST_F(PlayerPrefsTest, ReadsHandEditedFiles) {
    // Mixes a byte order mark, both kinds of line end, spaces around '=', an escaped space in a
    // key and a last line without an end. volumeFX appears twice and the later value, 0.75, wins.
    WriteFile("\xEF\xBB\xBF# comment\r\n\r\nvolumeFX = 0.5\r\nvolume%20Music=1E-05\nvolumeFX=0.75");
    EXPECT_EQ(PlayerPrefs::GetFloat("volumeFX"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume Music"), 1e-5f);
    EXPECT_FALSE(Log::Contains("damaged"));
}

TEST_F(PlayerPrefsTest, ADamagedFileReadsAsEmptyWithALogLine) {
    const struct {
        std::string text, reason;
    } cases[] = {
        {"volumeFX=0.5\nvolumeMusic", "line 2 has no '='"},
        {"volumeFX=loud", "line 1: the value is not a number"},
        {"volumeFX=1e39", "line 1: the value is out of range"},
        {"volume FX=1", "line 1 has a malformed key"},
        {"%4=1", "line 1 has a malformed key"},
        {std::string("volumeFX=1\0", 11), "zero bytes"},
        {std::string(PlayerPrefs::kMaxFileBytes + 1, '#'), "too large"},
    };
    for (const auto& c : cases) {
        // The reset makes the read below load the new file, and the cleared log keeps an earlier
        // case's message from matching.
        Restart();
        Log::Clear();
        WriteFile(c.text);
        EXPECT_EQ(PlayerPrefs::GetFloat("volumeFX", -1), -1) << c.reason;
        EXPECT_TRUE(Log::Contains("is damaged (")) << c.reason;
        EXPECT_TRUE(Log::Contains(c.reason)) << c.reason;
    }
    // A damaged file does not block later saves; the new one replaces it.
    PlayerPrefs::SetFloat("volumeFX", 0.5f);
    PlayerPrefs::Save();
    ASSERT_TRUE(PlayerPrefs::WaitForWrites());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("volumeFX"), 0.5f);
}

TEST_F(PlayerPrefsTest, AFailedSaveIsLogged) {
    std::ofstream(dir_ / "blocker") << "a file where the directory should be";
    // The parent of this path is a regular file, so the directory cannot be made and the write
    // must fail.
    Application::SetConfigPath(dir_ / "blocker" / "cidadela");
    PlayerPrefs::SetFloat("volumeFX", 0.5f);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::WaitForWrites());
    EXPECT_TRUE(Log::Contains("not written, the previous one is kept"));
    EXPECT_TRUE(BackgroundWriter::Instance().TakeFailure());
}

}  // namespace
}  // namespace cid
