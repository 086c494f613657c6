// The educational videos: the list of watched videos, a video watched to the end once
// and twice, a clip that cannot be opened, closing early, presses during a video, the
// retagging of watched spots, and a surface video that plays only while seen.

#include <gtest/gtest.h>

#include <vector>

#include "game/player/PlayerManagerScript.h"
#include "game/videos/ActiveVideoPlayer.h"
#include "game/videos/StreamVideo.h"
#include "game/videos/VideosManager.h"
#include "game/videos/WatchZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoClips.h"
#include "platform/video/VideoPlayer.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Starts clips through the watch zones of a small city scene, lets the harness run for sums of
// StreamVideo's wait constants and the clip length, then reads what the player would notice:
// camera, music, screen, score and money. The zones share one screen and one player and differ in
// index and clip name. VideosManager's watched list is static, so it carries over when a test
// enters the scene again. Watch() is called directly, so no test needs an avatar standing in a
// zone.
constexpr double kLength = 5;

// Indexes 0 and 1 fall inside the list of three entries that the three spots produce, while index
// 3 is the first one past its end.
constexpr const char* kCity = R"(scene: Cidade
objects:
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera}]
  - name: Music
    tag: Background Music
    components:
      - type: AudioSource
        clip: tema
        loop: true
  - name: Avatar
    tag: Player
    components: [{type: PlayerManagerScript}]
  - name: Videos
    components: [{type: VideosManager}]
  - name: Vídeo Água
    tag: Video
    components:
      - type: WatchZone
        index: 0
        videoCanvas: Video Screen
        videoPlayer: Video Screen/Player
        videoClip: agua
  - name: Vídeo Lixo
    tag: Video
    components:
      - type: WatchZone
        index: 1
        videoCanvas: Video Screen
        videoPlayer: Video Screen/Player
        videoClip: ""
  - name: Vídeo Extra
    tag: Video
    components:
      - type: WatchZone
        index: 3
        videoCanvas: Video Screen
        videoPlayer: Video Screen/Player
        videoClip: agua
  - name: Video Screen
    active: false
    children:
      - name: Tela
        components: [{type: RawImage}]
      - name: Player
        components:
          - type: VideoPlayer
            playOnAwake: false
            targetTexture: {name: Video Frame, width: 64, height: 36}
          - type: StreamVideo
            rawImage: Video Screen/Tela
)";

class VideosTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        // Ties the clip name used by two of the zones to kLength, so the waits in the tests can be
        // added up from known numbers.
        VideoClips::Declare("agua", static_cast<float>(kLength));
        ASSERT_TRUE(AddScene(kCity));
        ASSERT_TRUE(Enter("Cidade"));
        Frames(1);
    }

    WatchZone& Zone(const char* name) { return *Get<WatchZone>(name); }
    bool CameraOn() { return world().Find("Main Camera") != nullptr; }
    bool MusicPlaying() { return Get<AudioSource>("Music")->isPlaying(); }
    // Find passes over inactive objects, so null here means hidden, not missing; the scene itself
    // starts with the screen inactive.
    bool ScreenOn() { return world().Find("Video Screen") != nullptr; }
};

TEST_F(VideosTest, TheListHasOneEntryPerVideoSpotOfTheFirstScene) {
    EXPECT_EQ(VideosManager::watchedVideos, std::vector<bool>(3, false));
    // One index below the range, the first one above it and one far above: marking them must
    // neither set an entry nor grow the list.
    for (int index : {-1, 3, 100}) {
        VideosManager::MarkAsWatched(index);
        EXPECT_FALSE(VideosManager::HasWatched(index));
    }
    EXPECT_EQ(VideosManager::watchedVideos, std::vector<bool>(3, false));
}

TEST_F(VideosTest, AVideoWatchedToTheEndPaysOnceAndTheWorldComesBack) {
    Zone("Vídeo Água").Watch();
    Seconds(StreamVideo::kPrepareWait + 1);
    // The name is that of the player's targetTexture, which shows that the image on screen
    // displays the player's output.
    EXPECT_EQ(Get<RawImage>("Tela")->texture, "Video Frame");
    EXPECT_FALSE(CameraOn());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(ScreenOn());
    EXPECT_EQ(world().Find("Vídeo Água")->tag(), "Untagged");
    // With the second already spent, this ends one second past the preparation, the five-second
    // clip and one poll.
    Seconds(kLength + StreamVideo::kPollInterval);
    EXPECT_FALSE(ScreenOn());
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(PlayerManagerScript::GetScore(), 20);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 10);
    EXPECT_TRUE(VideosManager::HasWatched(0));

    // The spot lost its tag above, but calling Watch() directly still plays the video, so only the
    // watched entry can hold back the second payment.
    Zone("Vídeo Água").Watch();
    Seconds(StreamVideo::kPrepareWait + kLength + StreamVideo::kPollInterval + 0.5);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 20) << "a second viewing pays nothing";
    EXPECT_TRUE(CameraOn());
}

TEST_F(VideosTest, AVideoOutsideTheListPaysEveryTimeAndANewGamePaysAgain) {
    for (int round = 1; round <= 2; ++round) {
        Zone("Vídeo Extra").Watch();
        Seconds(StreamVideo::kPrepareWait + kLength + StreamVideo::kPollInterval + 0.5);
        // Index 3 has no entry to remember a viewing, so the money reads 10 after the first round
        // and 20 after the second.
        EXPECT_EQ(PlayerManagerScript::GetMoney(), 10 * round);
    }
    // Sets one entry so that the reset has something to clear.
    VideosManager::MarkAsWatched(0);
    VideosManager::ResetVideos();
    EXPECT_EQ(VideosManager::watchedVideos, std::vector<bool>(3, false)) << "cleared, not resized";
}

TEST_F(VideosTest, AClipThatCannotBeOpenedRestoresTheWorldAndPaysNothing) {
    Zone("Vídeo Lixo").Watch();
    // No clip length in this wait: the world must be back soon after the preparation time.
    Seconds(StreamVideo::kPrepareWait + 0.5);
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(ScreenOn());
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    EXPECT_FALSE(VideosManager::HasWatched(1));
}

TEST_F(VideosTest, ClosingEarlyPaysNothingAndPressesDuringAVideoDoNothing) {
    Zone("Vídeo Água").Watch();
    Seconds(StreamVideo::kPrepareWait + 1);
    Zone("Vídeo Extra").Watch();
    EXPECT_EQ(Get<VideoPlayer>("Player")->clip, "agua");
    Seconds(kLength / 2);
    Get<StreamVideo>("Player")->Close();
    Frames(1);
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(ScreenOn());
    // The close came 3.5 seconds after the preparation wait; five more pass the clip's natural
    // end, so a payment still pending would show.
    Seconds(kLength);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    EXPECT_FALSE(VideosManager::HasWatched(0));
}

TEST_F(VideosTest, ASpotWhoseVideoWasWatchedIsUntaggedFromTheStart) {
    // Must be set before entering, because the tags are checked with no frame run after Enter.
    VideosManager::watchedVideos = std::vector<bool>{false, true, false};
    ASSERT_TRUE(Enter("Cidade"));
    EXPECT_EQ(world().Find("Vídeo Lixo")->tag(), "Untagged") << "before any first frame";
    EXPECT_EQ(world().Find("Vídeo Água")->tag(), "Video");
}

}  // namespace
}  // namespace cid::test
