/*
 * Plays clips through an AudioSource and reads the result from the headless audio, which records
 * events in order and counts the voices still sounding. The fixture declares one clip of 0.5 s and
 * one of 2 s, and time is moved on by stepping the world in sixtieths of a second. A clip should
 * last its length divided by the pitch, so the tests look just before and just after that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cid {
namespace {

using Kind = AudioEvent::Kind;

class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        AudioClips::Declare("Coin", 0.5f);
        AudioClips::Declare("Music", 2.0f);
    }

    AudioSource& AddSource(const std::string& clip) {
        auto& s = world.CreateObject("Audio Manager").AddComponent<AudioSource>();
        // The clip is named only after the component has joined an active object, so nothing has
        // played yet and a test's own Play is the first event.
        s.clip = clip;
        return s;
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.35 s is 21 frames even if the product comes
        // out a hair under 21, where plain truncation would give 20.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.Step(1.0 / 60);
    }
    HeadlessAudio& audio() { return *Audio::headless(); }

    World world;
};

TEST_F(AudioSourceTest, APlayedClipIsRecordedWithItsVolumeAndEndsAfterItsLength) {
    AudioSource& s = AddSource("Coin");
    s.volume = 0.4f;
    s.pitch = 1.25f;
    // One step first, so that the event is recorded in frame 1 and not in frame 0.
    world.Step(1.0 / 60);
    s.Play();
    ASSERT_EQ(audio().events().size(), 1u);
    const AudioEvent& e = audio().events().front();
    EXPECT_EQ(e.kind, Kind::Play);
    EXPECT_EQ(e.clip, "Coin");
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_FLOAT_EQ(e.pitch, 1.25f);
    EXPECT_EQ(e.frame, 1u);
    EXPECT_TRUE(s.isPlaying());

    StepSeconds(0.35);  // 0.5 s of clip at pitch 1.25 lasts 0.4 s
    EXPECT_TRUE(s.isPlaying());
    // time() is the place in the clip, not the time elapsed: 0.35 s at pitch 1.25 is 0.4375 s of
    // the 0.5 s.
    EXPECT_NEAR(s.time(), 0.35 * 1.25, 1e-3);
    StepSeconds(0.1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnUntilStopped) {
    AudioSource& s = AddSource("Coin");
    s.loop = true;
    s.Play();
    StepSeconds(1.6);
    EXPECT_TRUE(s.isPlaying());
    // 1.6 s is three full rounds of 0.5 s and 0.1 s into the fourth.
    EXPECT_NEAR(s.time(), 0.1, 1e-3);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().Count(Kind::Stop, "Coin"), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndResumeCarriesOn) {
    AudioSource& s = AddSource("Music");
    s.Play();
    StepSeconds(1.0);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // Longer than the whole clip, so a pause that let time run on would show.
    StepSeconds(5.0);
    EXPECT_NEAR(s.time(), 1.0, 1e-3);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // 1.0 + 0.9 = 1.9 s is still inside the 2 s clip; the next 0.2 s passes its end.
    StepSeconds(0.9);
    EXPECT_TRUE(s.isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(s.isPlaying());

    std::vector<Kind> kinds;
    for (const AudioEvent& e : audio().events()) kinds.push_back(e.kind);
    // A clip that runs out by itself leaves no Stop event.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume}));
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAtAScaledVolume) {
    AudioSource& s = AddSource("Music");
    s.volume = 0.5f;
    s.Play();
    s.PlayOneShot("Coin", 0.5f);
    s.PlayOneShot("Coin");
    EXPECT_EQ(audio().Count(Kind::OneShot, "Coin"), 2u);
    // Event 0 is the clip's own Play. The first one-shot has 0.5 * 0.5 = 0.25, the second the
    // source's volume unscaled.
    EXPECT_FLOAT_EQ(audio().events()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio().events()[2].volume, 0.5f);
    EXPECT_EQ(audio().voiceCount(), 3u);
    StepSeconds(0.6);
    EXPECT_EQ(audio().voiceCount(), 1u);  // the one-shots ended, the clip plays on
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotAloneDoesNotMakeTheSourcePlaying) {
    AudioSource& s = AddSource("");
    s.PlayOneShot("Coin");
    // isPlaying speaks for the source's own clip, though the one-shot does hold a voice.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().voiceCount(), 1u);
}

TEST_F(AudioSourceTest, MuteAndLaterVolumeChangesReachTheSound) {
    AudioSource& s = AddSource("Music");
    s.mute = true;
    s.Play();
    // A muted clip still starts and is recorded, at volume 0.
    EXPECT_FLOAT_EQ(audio().events().back().volume, 0.0f);
    s.mute = false;
    s.pitch = 2;
    world.Step(1.0 / 60);  // the source passes the change on in its frame
    StepSeconds(0.95);     // 2 s of clip at double speed
    EXPECT_TRUE(s.isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
    AudioSource& s = AddSource("Coin");
    s.SetEnabled(false);
    // Calls on a disabled source are dropped, not kept for later: the single Play counted below
    // comes from enabling it.
    s.Play();
    s.PlayOneShot("Coin");
    s.SetEnabled(true);  // playOnAwake with a clip: plays on being enabled
    EXPECT_EQ(audio().Count(Kind::Play, "Coin"), 1u);
    EXPECT_EQ(audio().Count(Kind::OneShot, "Coin"), 0u);

    s.gameObject().SetActive(false);  // stops it
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().Count(Kind::Stop, "Coin"), 1u);
}

TEST_F(AudioSourceTest, SoundsKeepPlayingWhileTheGameIsPaused) {
    AudioSource& s = AddSource("Coin");
    s.Play();
    world.time().timeScale = 0;
    // Game time stands still, but these 0.6 s still carry the 0.5 s clip past its end.
    StepSeconds(0.6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, AnUndeclaredClipLastsTheDefaultLength) {
    EXPECT_FALSE(AudioClips::Has("Levelup"));
    EXPECT_FLOAT_EQ(AudioClips::Get("Levelup").length, AudioClips::kDefaultLength);
    // A negative length is not kept; the clip gets the default instead.
    AudioClips::Declare("Levelup", -3);
    EXPECT_FLOAT_EQ(AudioClips::Get("Levelup").length, AudioClips::kDefaultLength);
}

}  // namespace
}  // namespace cid
