// A real clip in the window: its sound reaches the sound device through the mixer. The
// device is SDL's file writer, so what was heard can be read back: the tests' tiny
// clip sounds a 440 Hz tone.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(VideoSoundTest, AClipsSoundIsHeardThroughTheMixer) {
    if (!cid::test::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    cid::test::ScratchDir dir;
    const fs::path heard = dir / "heard.raw";
    const cid::test::AppRun r = cid::test::RunApp(
        dir.Path(),
        "--content '" CID_TEST_DATA_DIR "/app/video-content' --video-dir '" CID_TEST_CLIP_DIR
        "' --scene Cinema --frames 3000 --size 320x180",
        {.size = "320x180", .env = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + heard.string() + "'"});
    if (r.NoWindow()) GTEST_SKIP() << "no OpenGL 3.3 under Xvfb: " << r.out;
    ASSERT_EQ(r.status, 0) << r.out;
    if (r.out.find("no sound device") != std::string::npos) GTEST_SKIP() << "SDL has no file writer here";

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
