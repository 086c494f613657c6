// The window on a machine without a sound device: the player reads one clear line of
// ours about the silence, not the sound library's own complaints.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(WindowSoundTest, NoSoundDeviceGivesOnlyOurLine) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path log = fs::path(testing::TempDir()) / "WindowSoundTest.log";
    const char* asan = std::getenv("ASAN_OPTIONS");
    // No leak check in the child: the display and GL drivers keep blocks of their own.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                                ":detect_leaks=0' xvfb-run -a -s '-screen 0 640x360x24' '" CID_APP_PATH
                                "' --frames 3 --size 640x360 > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string output = text.str();
    if (output.find("no window") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3 under Xvfb: " << output;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
    // With a device there is nothing to say; without one, a single line says so.
    const auto silent = output.find("no sound device");
    if (silent != std::string::npos) {
        EXPECT_EQ(output.find('\n'), output.find('\n', silent)) << output;
    }
}

}  // namespace
