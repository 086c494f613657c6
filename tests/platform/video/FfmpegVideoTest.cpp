// The real decoder on a tiny clip (a second of test pattern and tone): preparing,
// pictures on the game clock, the end, the sound track kept in step, and files that
// cannot be played.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/backends/video/FfmpegVideo.h"
#include "platform/core/World.h"
#include "platform/io/ScratchDir.h"
#include "platform/log/Log.h"
#include "platform/render/MemoryPictures.h"
#include "support/TrackRecorder.h"

namespace cid {
namespace {

namespace fs = std::filesystem;

using test::TrackRecorder;

// Two clocks run apart here: WaitUntil spends real time so the decoder's thread can work while the
// world stands still, and Play steps the world, asking for the stream's status after each frame.
// The target's name, "Tela", is the key under which the tests find its picture in MemoryPictures.
class FfmpegVideoTest : public testing::Test {
protected:
    FfmpegVideoTest() : video(fs::path(CID_TEST_CLIP_DIR)) { target.name = "Tela"; }

    // Real time for the decoder's thread, none for the game: the clip stands still.
    bool WaitUntil(const std::function<bool()>& done) {
        // The limit makes a decoder that never gets ready fail the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Game time in frames of 1/30 s, with a moment between frames for the decoder.
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.5 s gives 15 frames.
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5); i < n; ++i) {
            world.Step(1.0 / 30);
            video.Status(stream);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    // 0 stands for no picture yet, so callers can compare versions without a null check.
    std::uint64_t PictureVersion() const {
        const MemoryPicture* p = MemoryPictures::Find("Tela");
        return p ? p->version : 0;
    }

    World world;
    FfmpegVideo video;
    RenderTexture target;
    // Stays kNoStream in a test that opens its clips elsewhere; Play still asks for its status
    // then.
    VideoStream stream = kNoStream;
};

TEST_F(FfmpegVideoTest, AClipPlaysItsPicturesToTheEndOnTheGameClock) {
    stream = video.Open("tiny", target);
    ASSERT_TRUE(WaitUntil([&] { return video.Status(stream).prepared; }));
    const MemoryPicture* first = MemoryPictures::Find("Tela");
    ASSERT_NE(first, nullptr) << "the first picture shows once prepared";
    EXPECT_EQ(first->width, 64);
    EXPECT_EQ(first->height, 48);
    // A copy, because the picture under this name changes during playback and its later bytes are
    // compared with these.
    const std::vector<std::uint8_t> opening = first->rgba;
    EXPECT_NEAR(video.Status(stream).length, 1.0, 0.1);
    EXPECT_FALSE(video.Status(stream).playing);

    const std::uint64_t before = PictureVersion();
    video.Play(stream);
    Play(0.5);
    VideoStatus s = video.Status(stream);
    EXPECT_TRUE(s.playing);
    EXPECT_NEAR(s.time, 0.5, 0.05);
    EXPECT_GE(PictureVersion() - before, 5u) << "new pictures while it plays";
    EXPECT_NE(MemoryPictures::Find("Tela")->rgba, opening);

    // With a time scale of 0 the 30 frames below add no game time, so the position must stay near
    // 0.5 s although the decoder's thread has real time to run ahead.
    world.time().timeScale = 0;
    Play(1);
    EXPECT_NEAR(video.Status(stream).time, 0.5, 0.05) << "a paused game holds the video";
    world.time().timeScale = 1;

    // Together with the 0.5 s played before, this makes 1.1 s, past the end of a clip of about one
    // second.
    Play(0.6);
    s = video.Status(stream);
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(s.endsReached, 1u);

    // Play after the end starts over: 0.2 s later the position is below 0.3, where a clip that
    // went on from its end would be near 1.
    video.Play(stream);
    Play(0.2);
    EXPECT_TRUE(video.Status(stream).playing);
    EXPECT_LT(video.Status(stream).time, 0.3) << "from the start again";
    video.Stop(stream);
    EXPECT_FALSE(video.Status(stream).prepared);
}

TEST_F(FfmpegVideoTest, TheSoundTrackPlaysInStepWithThePicture) {
    auto owned = std::make_unique<TrackRecorder>();
    // Taken before the move below, since Audio owns the recorder from then on and the test still
    // has to read it.
    TrackRecorder& sound = *owned;
    Audio::SetBackend(std::move(owned));
    stream = video.Open("tiny", target);
    ASSERT_TRUE(WaitUntil([&] { return video.Status(stream).prepared; }));
    EXPECT_TRUE(sound.started.empty()) << "no sound before it plays";
    video.Play(stream);
    Play(0.1);
    ASSERT_EQ(sound.started.size(), 1u);
    const SoundTrack& track = *sound.started[0].track;
    EXPECT_EQ(track.rate, 44100);
    EXPECT_EQ(track.channels, 2);
    EXPECT_NEAR(track.seconds(), 1.0, 0.1);
    EXPECT_LT(sound.started[0].from, 0.1);

    // The test sets the recorder's position by hand. Level with the picture, it gives no reason
    // for a restart, so the pause and the resume can be counted alone.
    sound.time = static_cast<float>(video.Status(stream).time);
    world.time().timeScale = 0;
    Play(0.1);
    EXPECT_EQ(sound.pauses, 1);
    world.time().timeScale = 1;
    Play(0.1);
    EXPECT_EQ(sound.resumes, 1);

    // The sound lags behind (a stalled device): it starts again where the picture is.
    Play(FfmpegVideo::kMaxDrift);
    // The recorder's position was last set before the pause, while the picture has since played
    // 0.1 s and then kMaxDrift more. That is over the limit, and one new start must follow, from
    // the picture's position.
    ASSERT_EQ(sound.started.size(), 2u);
    EXPECT_NEAR(sound.started[1].from, video.Status(stream).time, 0.1);

    video.Pause(stream);
    EXPECT_EQ(sound.pauses, 2);
    video.Stop(stream);
    EXPECT_EQ(sound.state, VoiceState::Gone);
    // Comes after the last use of sound, because giving up the backend can end the recorder it
    // refers to.
    Audio::SetBackend(nullptr);
}

// Four names fail in their own way: no such file, a file that holds plain text, a path leading out
// of the folder, and no name. The good tiny.webm beside them shows that the folder does hold a
// playable clip.
TEST_F(FfmpegVideoTest, AFileThatCannotBePlayedNeverPreparesAndSaysWhyOnce) {
    test::ScratchDir dir;
    std::ofstream(dir / "ruido.webm") << "isto nao e um video";
    fs::copy_file(fs::path(CID_TEST_CLIP_DIR) / "tiny.webm", dir / "tiny.webm");
    FfmpegVideo other(dir.Path());
    for (const char* clip : {"sumiu", "ruido", "../clips/tiny", ""}) {
        SCOPED_TRACE(clip);
        // Cleared for each name, so the count below belongs to this clip alone.
        Log::Clear();
        const VideoStream s = other.Open(clip, target);
        other.Play(s);
        // Waits for either outcome, so a clip that prepares against expectation fails at the
        // checks below without using up the whole limit.
        ASSERT_TRUE(WaitUntil([&] { return other.Status(s).prepared || Log::Contains("cannot be played"); }));
        Play(0.5);
        EXPECT_FALSE(other.Status(s).prepared);
        EXPECT_FALSE(other.Status(s).playing);
        std::size_t told = 0;
        // Each comparison adds 0 or 1, which counts the lines that carry the message.
        for (const LogLine& line : Log::Lines()) told += line.text.find("cannot be played") != std::string::npos;
        EXPECT_EQ(told, 1u);
        other.Stop(s);
    }
}

}  // namespace
}  // namespace cid
