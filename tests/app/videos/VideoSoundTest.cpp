// A real clip in the window: its sound reaches the sound device through the mixer. The
// device is SDL's file writer, so what was heard can be read back: the tests' tiny
// clip sounds a 440 Hz tone.

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(VideoSoundTest, AClipsSoundIsHeardThroughTheMixer) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    cid::test::ScratchDir dir;
    const fs::path heard = dir / "heard.raw", log = dir / "log";
    const char* asan = std::getenv("ASAN_OPTIONS");
    // No leak check in the child: the display and GL drivers keep blocks of their own.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + heard.string() +
        "' XDG_CONFIG_HOME='" + dir.Path().string() + "' XDG_DATA_HOME='" + dir.Path().string() + "' ASAN_OPTIONS='" +
        std::string(asan ? asan : "") + ":detect_leaks=0' xvfb-run -a -s '-screen 0 320x180x24' '" CID_APP_PATH
        "' --content '" CID_TEST_DATA_DIR "/app/video-content' --video-dir '" CID_TEST_CLIP_DIR
        "' --scene Cinema --frames 3000 --size 320x180 > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string output = text.str();
    if (output.find("no window") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3 under Xvfb: " << output;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    if (output.find("no sound device") != std::string::npos) GTEST_SKIP() << "SDL has no file writer here";

    // 16-bit stereo at 44.1 kHz: the left channel, in blocks of 10 ms; in the loud ones,
    // how often it crosses zero.
    std::ifstream raw(heard, std::ios::binary);
    std::vector<std::int16_t> left;
    std::int16_t frame[2];
    while (raw.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
    constexpr std::size_t kBlock = 441;
    std::size_t loud = 0, crossings = 0;
    for (std::size_t at = 0; at + kBlock <= left.size(); at += kBlock) {
        int peak = 0;
        std::size_t crossed = 0;
        for (std::size_t i = at + 1; i < at + kBlock; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(left[i])));
            crossed += (left[i - 1] < 0) != (left[i] < 0);
        }
        if (peak < 2000) continue;
        ++loud;
        crossings += crossed;
    }
    ASSERT_GT(loud, 10u) << "at least a tenth of a second of the tone was heard";
    const double hertz = static_cast<double>(crossings) / 2.0 / (static_cast<double>(loud) * 0.01);
    EXPECT_NEAR(hertz, 440, 40);
}

}  // namespace
