// The video maker run as the build runs it, on a two-slide script at a small size:
// the clip it writes decodes with its narration's length and voice; a broken script
// is told at its line and leaves no file behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/AppProcess.h"
#include "platform/audio/Audio.h"
#include "platform/backends/video/FfmpegVideo.h"
#include "platform/core/World.h"
#include "platform/io/ScratchDir.h"
#include "platform/render/MemoryPictures.h"
#include "support/TrackRecorder.h"

namespace cid {
namespace {

namespace fs = std::filesystem;

constexpr int kNoGraphics = 3;
const fs::path kScripts = fs::path(CID_TEST_DATA_DIR) / "app";

// The maker as the build runs it. Under the leak checker the child does not check for
// leaks: Mesa's EGL leaves a few blocks behind in a driver it has already unloaded, so
// they cannot be told from ours.
test::AppRun Make(const fs::path& home, const fs::path& script, const fs::path& clip, const std::string& more = "") {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string before = asan ? asan : "";
    setenv("ASAN_OPTIONS", (before + ":detect_leaks=0").c_str(), 1);
    test::AppRun run = test::RunApp(
        home, fmt::format("--size 160x90 video make '{}' '{}' {}", script.string(), clip.string(), more));
    if (asan)
        setenv("ASAN_OPTIONS", before.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    return run;
}

TEST(VideoMakerTest, AScriptBecomesAClipWithItsPicturesAndItsVoice) {
    test::ScratchDir dir;
    const fs::path clip = dir / "teste.webm";
    const test::AppRun run = Make(dir.Path(), kScripts / "videos/teste.yaml", clip, "--fps 10");
    if (run.status == kNoGraphics) GTEST_SKIP() << "no offscreen OpenGL here: " << run.out;
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("2 slides"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir / "teste.work")) << "the narration's files are cleared away";

    auto owned = std::make_unique<test::TrackRecorder>();
    test::TrackRecorder& sound = *owned;
    Audio::SetBackend(std::move(owned));
    World world;
    FfmpegVideo video(dir.Path());
    const VideoStream s = video.Open("teste", {"Quadro", 160, 90});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!video.Status(s).prepared && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(video.Status(s).prepared);
    // Two slides: a lead-in, a short word each and the pauses.
    EXPECT_GT(video.Status(s).length, 2.0);
    EXPECT_LT(video.Status(s).length, 6.0);
    const MemoryPicture* picture = MemoryPictures::Find("Quadro");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 160);
    EXPECT_EQ(picture->height, 90);
    // The sky of the script is yellow: the middle of the first picture is.
    const std::uint8_t* mid = &picture->rgba[(45 * 160 + 20) * 4];
    EXPECT_GT(mid[0], 200);
    EXPECT_GT(mid[1], 180);
    EXPECT_LT(mid[2], 120);

    video.Play(s);
    world.Step(0.1);
    video.Status(s);
    const auto track = sound.LastTrack();
    ASSERT_NE(track, nullptr);
    const auto loudest = std::max_element(track->samples.begin(), track->samples.end());
    EXPECT_GT(*loudest, 3000) << "the narration is heard";
    video.Stop(s);
    Audio::SetBackend(nullptr);
}

TEST(VideoMakerTest, ABrokenScriptIsToldAtItsLineAndWritesNothing) {
    test::ScratchDir dir;
    const fs::path clip = dir / "quebrado.webm";
    const test::AppRun run = Make(dir.Path(), kScripts / "videos-broken/quebrado.yaml", clip);
    if (run.status == kNoGraphics) GTEST_SKIP() << "no offscreen OpenGL here: " << run.out;
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("quebrado.yaml:7:"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(clip));
    EXPECT_FALSE(fs::exists(dir / "quebrado.webm.part"));
}

}  // namespace
}  // namespace cid
