// A video spot playing a real clip through the decoder: watched to the end it pays
// once; a clip whose file is missing or damaged restores the world and pays nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "game/player/PlayerManagerScript.h"
#include "game/videos/StreamVideo.h"
#include "game/videos/VideosManager.h"
#include "game/videos/WatchZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/video/FfmpegVideo.h"
#include "platform/render/MemoryPictures.h"
#include "platform/video/Video.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

namespace fs = std::filesystem;

class RealClipTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        // Both files go into the harness folder because the backend created below looks for clips
        // there. "sumido" gets no file at all, and "estragado" gets plain text under a video's
        // extension.
        fs::copy_file(fs::path(CID_TEST_CLIP_DIR) / "tiny.webm", folder() / "tiny.webm");
        std::ofstream(folder() / "estragado.webm") << "nao e um video";
        // The decoder has to be in place before the scene with its video player is built.
        Video::SetBackend(std::make_unique<FfmpegVideo>(folder()));
        ASSERT_TRUE(Scene(R"(scene: Praça
objects:
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera}]
  - name: Música
    tag: Background Music
    components: [{type: AudioSource, clip: tema, loop: true}]
  - name: Avatar
    tag: Player
    components: [{type: PlayerManagerScript}]
  - name: Videos
    components: [{type: VideosManager}]
  - {name: Ponto Curto, tag: Video, components: [{type: WatchZone, index: 0, videoClip: tiny, videoCanvas: Tela, videoPlayer: Tela/Player}]}
  - {name: Ponto Sumido, tag: Video, components: [{type: WatchZone, index: 1, videoClip: sumido, videoCanvas: Tela, videoPlayer: Tela/Player}]}
  - {name: Ponto Estragado, tag: Video, components: [{type: WatchZone, index: 2, videoClip: estragado, videoCanvas: Tela, videoPlayer: Tela/Player}]}
  - name: Tela
    active: false
    children:
      - name: Quadro
        components: [{type: RawImage}]
      - name: Player
        components:
          - {type: VideoPlayer, playOnAwake: false, targetTexture: {name: Quadro do Vídeo, width: 64, height: 48}}
          - {type: StreamVideo, rawImage: Tela/Quadro}
)"));
        Frames(1);
    }
    // Removes the decoder, which is tied to this test's folder, so that it does not stay behind
    // for other tests.
    void TearDown() override { Video::SetBackend(nullptr); }

    // Game time with real time beside it, for the decoder's thread.
    void Play(double seconds) {
        // Sixty frames make one second of game time, and adding 0.5 rounds the count: 1.5 seconds
        // give 90 frames. The 4 ms pause after each frame leaves the decoder's thread real time to
        // work in.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
    // All three must hold: the camera is found, the music plays and the video screen is hidden.
    bool WorldBack() {
        return world().Find("Main Camera") && Get<AudioSource>("Música")->isPlaying() && !world().Find("Tela");
    }
};

TEST_F(RealClipTest, ARealClipWatchedToTheEndPaysOnce) {
    // The second viewing runs the same way but leaves the money at 10, so the reward is paid for
    // the first one only.
    for (int viewing = 1; viewing <= 2; ++viewing) {
        Get<WatchZone>("Ponto Curto")->Watch();
        // Half a second beyond the preparation time, when the clip should be running and the world
        // still put away.
        Play(StreamVideo::kPrepareWait + 0.5);
        EXPECT_FALSE(WorldBack());
        ASSERT_NE(MemoryPictures::Find("Quadro do Vídeo"), nullptr) << "the clip's pictures reach the screen";
        // The end is noticed by polling, so one interval is added to the time for the rest of the
        // clip.
        Play(1 + StreamVideo::kPollInterval);
        EXPECT_TRUE(WorldBack());
        EXPECT_EQ(PlayerManagerScript::GetMoney(), 10) << "viewing " << viewing;
    }
    EXPECT_TRUE(VideosManager::HasWatched(0));
}

TEST_F(RealClipTest, AMissingOrDamagedClipRestoresTheWorldAndPaysNothing) {
    for (const char* spot : {"Ponto Sumido", "Ponto Estragado"}) {
        SCOPED_TRACE(spot);
        Get<WatchZone>(spot)->Watch();
        // No clip can start, so the world must be back by the time the wait for preparation is
        // over.
        Play(StreamVideo::kPrepareWait + 0.5);
        EXPECT_TRUE(WorldBack());
    }
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    // The list has one entry per spot, and a failed clip must not be marked as watched.
    EXPECT_EQ(VideosManager::watchedVideos, std::vector<bool>(3, false));
    EXPECT_TRUE(Logged("video \"sumido\" cannot be played"));
    EXPECT_TRUE(Logged("video \"estragado\" cannot be played"));
}

}  // namespace
}  // namespace cid::test
