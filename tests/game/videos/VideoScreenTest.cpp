// The game's video screen template under a scene's Main Canvas: a spot opens it, the
// avatar is held while it shows, and its close button ends the video early with the
// world brought back and nothing paid.

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/WindowEvent.h"
#include "game/videos/StreamVideo.h"
#include "game/videos/VideosManager.h"
#include "game/videos/WatchZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoClips.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// In seconds. It is both the length declared for the clip and the measure for the waits below, so
// the two stay in step.
constexpr double kLength = 4;

class VideoScreenTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        // The clip's length is declared before the scene that names it is built.
        VideoClips::Declare("ruas", static_cast<float>(kLength));
        ASSERT_TRUE(GameTemplates());
        // The quest tracker's canvas has sorting order 10 and would be drawn over the main canvas,
        // so the video screen has to hide it and bring it back.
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
  - name: Vídeo Ruas
    tag: Video
    components:
      - type: WatchZone
        index: 0
        videoClip: ruas
        videoCanvas: Main Canvas/Video Screen
        videoPlayer: Main Canvas/Video Screen/Player
  - name: Quest Tracker HUD
    components: [{type: RectTransform}, {type: Canvas, sortingOrder: 10}]
  - name: Main Canvas
    components: [{type: RectTransform}, {type: Canvas}]
    children:
      - instance: Video Screen
)"));
        Frames(1);
    }

    bool Showing() { return world().Find("Video Screen") != nullptr; }
    // Beyond camera, music and screen, this asks that no window is left open, since an open one
    // would go on holding the avatar, and that the quest tracker is back.
    bool WorldBack() {
        return world().Find("Main Camera") && Get<AudioSource>("Música")->isPlaying() && !Showing() &&
               WindowEvent::OpenWindowCount() == 0 && world().Find("Quest Tracker HUD");
    }
};

TEST_F(VideoScreenTest, TheCloseButtonEndsTheVideoEarlyAndPaysNothing) {
    EXPECT_FALSE(Showing());
    Get<WatchZone>("Vídeo Ruas")->Watch();
    Frames(1);
    EXPECT_FALSE(Get<RawImage>("Tela")->enabled()) << "black while the video gets ready";
    EXPECT_FALSE(world().Find("Quest Tracker HUD")) << "nothing shows over the screen";
    // About one second into the four-second clip, so the close button below really cuts it short.
    Seconds(StreamVideo::kPrepareWait + 1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Get<RawImage>("Tela")->texture, "Video Frame");
    EXPECT_TRUE(Get<RawImage>("Tela")->enabled());
    EXPECT_FALSE(world().Find("Main Camera"));
    EXPECT_FALSE(Get<AudioSource>("Música")->isPlaying());
    EXPECT_EQ(WindowEvent::OpenWindowCount(), 1u) << "the avatar is held while the video shows";

    Tap("Fechar");
    EXPECT_TRUE(WorldBack());
    // Runs past the moment the clip would have ended, so a reward still pending after the close
    // would show up.
    Seconds(kLength);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    EXPECT_FALSE(VideosManager::HasWatched(0));

    Get<WatchZone>("Vídeo Ruas")->Watch();
    // Preparation, the full clip, one poll to notice the end and half a second to spare. The
    // earlier close must not keep this complete viewing from paying.
    Seconds(StreamVideo::kPrepareWait + kLength + StreamVideo::kPollInterval + 0.5);
    EXPECT_TRUE(WorldBack());
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 10) << "watched to the end, it pays";
    EXPECT_TRUE(VideosManager::HasWatched(0));
}

}  // namespace
}  // namespace cid::test
