/*
 * Checks a VideoPlayer on the headless backend, where a clip is only a name with a declared
 * length. The fixture puts a player and a listener on one object, and steps of 1/60 s move the
 * clip on. Results are read in three places: the player's own state, the listener's counts, and
 * the backend's record of events, which shows what reached it and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/video/HeadlessVideo.h"
#include "platform/video/Video.h"
#include "platform/video/VideoClips.h"
#include "platform/video/VideoPlayer.h"

namespace cid {
namespace {

using Kind = VideoEvent::Kind;

// Counts the player's announcements. Being a component, it can be destroyed with its object while
// still subscribed, which one test relies on.
class VideoListener : public Behaviour {
public:
    int prepared = 0, ended = 0;
    void Listen(VideoPlayer& p) {
        p.prepareCompleted.Subscribe<&VideoListener::OnPrepared>(*this);
        p.loopPointReached.Subscribe<&VideoListener::OnEnd>(*this);
    }
    void OnPrepared(VideoPlayer&) { ++prepared; }
    void OnEnd(VideoPlayer&) { ++ended; }
};

class VideoPlayerTest : public testing::Test {
protected:
    // playOnAwake is turned off before the first step, so each test decides when the clip starts.
    // The listener subscribes here too and misses no announcement.
    VideoPlayerTest() {
        VideoClips::Declare("Video1", 3);
        GameObject& o = world.CreateObject("Video Player");
        player = &o.AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->clip = "Video1";
        player->targetTexture.name = "VideoTexture";
        listener = &o.AddComponent<VideoListener>();
        listener->Listen(*player);
    }
    void StepSeconds(double seconds) {
        // Rounded to the nearest frame: 2.9 s is 174 frames and 0.2 s is 12.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.Step(1.0 / 60);
    }
    // Keeps only the kinds, so a test can compare the whole order of events with one list.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (const VideoEvent& e : Video::headless()->events()) out.push_back(e.kind);
        return out;
    }

    World world;
    VideoPlayer* player = nullptr;
    VideoListener* listener = nullptr;
};

TEST_F(VideoPlayerTest, PreparingTakesAFrameAndIsAnnouncedOnce) {
    world.Step(1.0 / 60);
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    world.Step(1.0 / 60);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(listener->prepared, 1);
    // Asking again once prepared must announce nothing more, and 60 further frames must not start
    // the clip either.
    player->Prepare();
    StepSeconds(1);
    EXPECT_EQ(listener->prepared, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Video::headless()->events().front().target, "VideoTexture");
}

TEST_F(VideoPlayerTest, PlayingToTheEndStopsAndAnnouncesTheEnd) {
    world.Step(1.0 / 60);
    player->Play();  // prepares first
    world.Step(1.0 / 60);
    EXPECT_TRUE(player->isPlaying());
    // With the frame before, 175 frames have run, about 2.92 s of the 3 s clip. The 12 frames
    // after the next checks bring it to 187, about 3.12 s, just past the end.
    StepSeconds(2.9);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(listener->ended, 0);
    StepSeconds(0.2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(listener->ended, 1);
    // Play comes before Prepared because the request is passed on at once, while the clip is ready
    // only a frame later.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Open, Kind::Play, Kind::Prepared, Kind::EndReached}));

    player->Play();  // from the start again
    world.Step(1.0 / 60);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(player->time(), 0.1);
}

TEST_F(VideoPlayerTest, ALoopingVideoAnnouncesEveryLapAndPlaysOn) {
    player->isLooping = true;
    player->Play();
    // Laps of 3 s end at 3, 6 and 9 s. The remaining half second leaves room for the preparing
    // frame and for rounding without reaching a fourth end.
    StepSeconds(9.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(listener->ended, 3);
}

TEST_F(VideoPlayerTest, PauseAndAPausedGameHoldThePicture) {
    player->Play();
    StepSeconds(1);
    const double at = player->time();
    player->Pause();
    StepSeconds(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), at);

    player->Play();
    world.time().timeScale = 0;
    StepSeconds(1);
    // Unlike after Pause, the player still counts as playing when the game's time stands still;
    // only its position is held.
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), at);
}

TEST_F(VideoPlayerTest, StopClosesTheClip) {
    player->Play();
    StepSeconds(1);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0);
    EXPECT_EQ(Video::headless()->streamCount(), 0u);
    // Deactivating the object after Stop must not close the clip a second time, so the record
    // still holds one Stop.
    player->gameObject().SetActive(false);
    EXPECT_EQ(Video::headless()->Count(Kind::Stop), 1u);
}

TEST_F(VideoPlayerTest, AListenerWhoseOwnerIsGoneIsSkipped) {
    GameObject& other = world.CreateObject("Screen");
    auto& gone = other.AddComponent<VideoListener>();
    gone.Listen(*player);
    // The listener goes without unsubscribing. The player must pass over it and still reach the
    // fixture's listener with both announcements.
    world.Destroy(other);
    player->Play();
    StepSeconds(3.5);
    EXPECT_EQ(listener->prepared, 1);
    EXPECT_EQ(listener->ended, 1);
}

TEST_F(VideoPlayerTest, ADisabledPlayerDoesNothingAndPlayOnAwakeStartsIt) {
    player->SetEnabled(false);
    player->Play();
    // A disabled player passes nothing on: not even an Open reaches the backend.
    EXPECT_EQ(Video::headless()->events().size(), 0u);
    // Set before the player is enabled and before the first step, so the start below comes from
    // this flag and not from the earlier Play.
    player->playOnAwake = true;
    player->SetEnabled(true);
    world.Step(1.0 / 60);
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
}  // namespace cid
