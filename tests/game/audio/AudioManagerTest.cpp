/*
 * Runs the audio manager, the footsteps and the dialogue button's click in small scenes written as
 * text, on a headless audio backend that records what was played. A test loads a scene, moves
 * sliders or calls components, lets frames pass and then reads the sources, the recorded events
 * and the stored settings. The settings are static state shared by the manager and the test, so
 * values meant to be found at start are stored before the scene loads. Slider changes are picked
 * up by a frame, and written to the file only later.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/audio/DialogueAudio.h"
#include "game/audio/Step.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Application.h"
#include "platform/core/StaticState.h"
#include "platform/log/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// "Coin" appears twice to show which record a name finds, and Step1 has a volume of its own to
// show that the effects setting replaces it. The settings screen starts hidden, as its sliders
// count only while it is shown.
constexpr const char* kScene = R"(scene: Cidade
objects:
  - name: Audio Manager
    components:
      - type: AudioManager
        volumeFX: Settings/FX
        volumeInterface: Settings/Interface
        volumeMusic: Settings/Music
        sounds:
          - {name: Step1, clip: passo-1, volume: 0.7, pitch: 1.2}
          - {name: Coin, clip: moeda}
          - {name: Coin, clip: moeda-2}
          - {name: Levelup, clip: nivel, loop: true}
  - name: Settings
    active: false
    children:
      - name: FX
        components: [{type: Slider}]
      - name: Interface
        components: [{type: Slider}]
      - name: Music
        components: [{type: Slider}]
  - name: Buttons Audio
    components:
      - type: AudioSource
        playOnAwake: false
  - name: Responder
    components:
      - type: Button
      - type: DialogueAudio
        audio: clique
  - name: Avatar
    components:
      - type: Step
)";

class AudioManagerTest : public testing::Test, public GameHarness {
protected:
    void Load(const char* text = kScene) {
        // A failed assertion here leaves only Load, and the calling test goes on.
        ASSERT_TRUE(Build(text));
        // The hidden screen is picked from the roots and kept in a handle, so tests can show and
        // hide it. A scene without "Settings" leaves the handle empty, and slider() must not be
        // used with it.
        for (GameObject* root : world().roots())
            if (root->name() == "Settings") settingsScreen_ = Handle<GameObject>(root);
        Frames();
    }
    AudioManager& registry() { return *world().Find("Audio Manager")->GetComponent<AudioManager>(); }
    // The settings screen is shown while a slider is used.
    Slider& slider(const char* name) {
        // The screen stays shown after the call, so the frames that follow read the sliders until
        // a test hides it again.
        settingsScreen_->SetActive(true);
        return *world().Find(name)->GetComponent<Slider>();
    }
    // In the order of the components, which the tests rely on when they match source i to record
    // i.
    std::vector<AudioSource*> sources() {
        std::vector<AudioSource*> out;
        world().Find("Audio Manager")->GetComponents(out);
        return out;
    }
    static const std::deque<AudioEvent>& events() { return Audio::headless()->events(); }
    static bool SettingsFileExists() {
        // Waits for pending writes first, so a missing file means that no write was asked for, not
        // that one is still on its way.
        PlayerPrefs::WaitForWrites();
        return std::filesystem::exists(PlayerPrefs::FilePath());
    }

    Handle<GameObject> settingsScreen_;
};

TEST_F(AudioManagerTest, EachRecordGetsItsOwnSourceWithStepSoundsMostlyPositional) {
    Load();
    const std::vector<AudioSource*> s = sources();
    // Both "Coin" records count: a repeated name still gets its own source.
    ASSERT_EQ(s.size(), 4u);
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(registry().sounds[i].source.get(), s[i]);
    EXPECT_EQ(s[0]->clip, "passo-1");
    EXPECT_FLOAT_EQ(s[0]->pitch, 1.2f);
    EXPECT_FLOAT_EQ(s[0]->spatialBlend, 0.9f);
    EXPECT_FLOAT_EQ(s[1]->spatialBlend, 0.0f);
    EXPECT_TRUE(s[3]->loop);
    EXPECT_TRUE(events().empty());  // nothing plays by itself
}

TEST_F(AudioManagerTest, WithEmptySettingsTheSlidersShowTheDefaultsAndEverySoundPlaysAtFourTenths) {
    Load();
    EXPECT_FLOAT_EQ(slider("FX").value(), 0.4f);
    EXPECT_FLOAT_EQ(slider("Interface").value(), 0.8f);
    EXPECT_FLOAT_EQ(slider("Music").value(), 1.0f);
    // Step1 asks for 0.7 in its record, yet it too ends at the effects default of 0.4.
    for (const AudioSource* s : sources()) EXPECT_FLOAT_EQ(s->volume, 0.4f);
    registry().Play("Step1");
    ASSERT_EQ(events().size(), 1u);
    EXPECT_FLOAT_EQ(events().back().volume, 0.4f);
}

TEST_F(AudioManagerTest, PlayStartsTheFirstRecordOfThatNameFromItsBeginning) {
    Load();
    registry().Play("Coin");
    Frames(10);
    registry().Play("Coin");
    EXPECT_EQ(Played("moeda"), 2u);
    EXPECT_EQ(Played("moeda-2"), 0u);
    // Two starts but one voice: the second Play restarts the same source instead of adding a sound
    // over it. Its time is back near zero although ten frames passed in between.
    EXPECT_EQ(Audio::headless()->voiceCount(), 1u);
    EXPECT_LT(sources()[1]->time(), 0.01f);
}

TEST_F(AudioManagerTest, AnUnknownNameOnlyWarns) {
    Load();
    registry().Play("coin");  // names are case sensitive
    registry().Play("");
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(Logged("Sound:coin Not Found!"));
    EXPECT_TRUE(Logged("Sound: Not Found!"));
    EXPECT_EQ(Log::Lines().back().level, LogLevel::Warning);
}

TEST_F(AudioManagerTest, StoredVolumesAreClampedAndANonNumberReadsAsTheDefault) {
    struct Case {
        float stored, fx, interface, music;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values outside 0 to 1, infinity included, go to the nearest end. NaN has no nearest end, so
    // each key gives the default passed with it: 0.4, 0.8 and 1.
    for (const Case& c : std::vector<Case>{{0.25f, 0.25f, 0.25f, 0.25f},
                                           {2.0f, 1, 1, 1},
                                           {-1.0f, 0, 0, 0},
                                           {inf, 1, 1, 1},
                                           {nan, 0.4f, 0.8f, 1.0f}}) {
        for (const char* key : {"volumeFX", "volumeInterface", "volumeMusic"}) PlayerPrefs::SetFloat(key, c.stored);
        EXPECT_EQ(AudioManager::StoredVolume("volumeFX", 0.4f), c.fx) << c.stored;
        EXPECT_EQ(AudioManager::StoredVolume("volumeInterface", 0.8f), c.interface) << c.stored;
        EXPECT_EQ(AudioManager::StoredVolume("volumeMusic", 1.0f), c.music) << c.stored;
    }
}

TEST_F(AudioManagerTest, WithoutSlidersTheStoredEffectsVolumeStillApplies) {
    PlayerPrefs::SetFloat("volumeFX", 7);
    Load(R"(scene: Minigame
objects:
  - name: Audio Manager
    components:
      - type: AudioManager
        sounds: [{name: Win, clip: vitoria}]
)");
    // The stored 7 is held to 1 even though this manager names no sliders.
    EXPECT_FLOAT_EQ(sources()[0]->volume, 1.0f);
    Frames(10);
    // Setting a preference changes it in memory only, and a manager without sliders does not save
    // it by itself.
    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(AudioManagerTest, MovingTheEffectsSliderChangesEverySoundAtOnceAndStoresAllThree) {
    Load();
    Frames();
    // Both sliders move before the same frame, so one frame has to pick up both changes.
    slider("Music").SetValue(0.5f);
    slider("FX").SetValue(0.7f);
    Frames();
    for (const AudioSource* s : sources()) EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeFX"), 0.7f);
    // This slider was not moved, but its default is stored along with the other two.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeInterface"), 0.8f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeMusic"), 0.5f);

    // A drag: the file is written once the value rests, not at every frame it moves.
    for (const float v : {0.6f, 0.5f, 0.3f}) {
        slider("FX").SetValue(v);
        Frames();
        EXPECT_FALSE(SettingsFileExists());
    }
    // The value changed in each of the last four frames (0.7, 0.6, 0.5, 0.3), which kept putting
    // the write off. This is the first frame that finds it unchanged, and so the one that saves.
    Frames();
    ASSERT_TRUE(SettingsFileExists());
    StaticState::ResetAll();  // what the next run of the game reads
    // The path is set again after the reset and before the first read, so the preferences come
    // from this test's own folder.
    Application::SetConfigPath(folder() / "config");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeFX"), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeMusic"), 0.5f);

    // With the file removed, a needless save would show by bringing it back. Thirty frames at rest
    // must not do so.
    std::filesystem::remove(PlayerPrefs::FilePath());
    Frames(30);
    EXPECT_FALSE(SettingsFileExists());
}

// The music slider is the child's way to quiet the music: it scales the scene's music
// from the level its content gives it, at once and on the next visit.
TEST_F(AudioManagerTest, TheMusicSettingScalesTheScenesMusic) {
    // Stored before the scene loads, so the music starts scaled: 0.2 * 0.5 = 0.1.
    PlayerPrefs::SetFloat("volumeMusic", 0.5f);
    // The joined text is a temporary that lives until the end of this whole statement, so the
    // pointer stays valid during Load.
    Load((std::string(kScene) + R"(
  - name: Música
    tag: Background Music
    components:
      - {type: AudioSource, clip: musica, loop: true, volume: 0.2}
)").c_str());
    const AudioSource* music = world().Find("Música")->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    slider("Music").SetValue(0.25f);
    Frames();
    // Scaled from the content's 0.2, not from the current 0.1: 0.2 * 0.25 = 0.05, where scaling
    // again and again would give 0.025.
    EXPECT_FLOAT_EQ(music->volume, 0.05f);
    slider("Music").SetValue(1);
    Frames();
    EXPECT_FLOAT_EQ(music->volume, 0.2f) << "the content's level at the full setting";
}

TEST_F(AudioManagerTest, TheSlidersCountOnlyWhileTheSettingsScreenIsShown) {
    Load();
    Frames();
    slider("FX").SetValue(0.9f);
    // Hidden before a frame has passed, so the manager never sees 0.9: the sounds keep the default
    // and nothing is stored.
    settingsScreen_->SetActive(false);
    Frames(5);
    for (const AudioSource* s : sources()) EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FALSE(PlayerPrefs::HasKey("volumeFX"));
}

TEST_F(AudioManagerTest, AChangeNotYetWrittenIsWrittenWhenTheSceneGoes) {
    Load();
    Frames();
    slider("Interface").SetValue(0.1f);
    Frames();
    EXPECT_FALSE(SettingsFileExists());
    // One frame after the change the value has not yet rested, so the save is still waiting.
    // Clearing the world must write it rather than lose it.
    world().Clear();
    EXPECT_TRUE(SettingsFileExists());
    StaticState::ResetAll();
    Application::SetConfigPath(folder() / "config");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeInterface"), 0.1f);
}

TEST_F(AudioManagerTest, FootstepsPlayThroughTheScenesRegistryWhenTheAnimationCallsThem) {
    Load(R"(scene: Rua
objects:
  - name: Audio Manager
    components:
      - type: AudioManager
        sounds: [{name: Step1, clip: passo-1}, {name: Step2, clip: passo-2}]
  - name: Avatar
    components:
      - type: Step
)");
    GameObject& avatar = *world().Find("Avatar");
    // The animation reaches the component by method name, and true means that something received
    // the message. The sound starts within the call, without waiting for a frame.
    EXPECT_TRUE(avatar.SendMessage("caminhada"));
    EXPECT_TRUE(avatar.SendMessage("caminhada2"));
    EXPECT_EQ(Played("passo-1"), 1u);
    EXPECT_EQ(Played("passo-2"), 1u);

    // The footsteps must cope with the manager going away after they have already used it.
    world().Destroy(*world().Find("Audio Manager"));
    Frames();
    avatar.SendMessage("caminhada");  // no registry: silence, no crash
    EXPECT_EQ(Played("passo-1"), 1u);
}

TEST_F(AudioManagerTest, ADialogueButtonClicksOnceOnTheButtonsAudioOverWhatItPlays) {
    Load();
    AudioSource& shared = *world().Find("Buttons Audio")->GetComponent<AudioSource>();
    shared.clip = "musica";
    shared.Play();
    Button& button = *world().Find("Responder")->GetComponent<Button>();
    button.Click();
    button.Click();
    // The clicks are one-shots, so each is heard over the music and the shared source keeps its
    // clip and goes on playing.
    EXPECT_EQ(OneShots("clique"), 2u);
    EXPECT_TRUE(shared.isPlaying());

    world().Destroy(*world().Find("Buttons Audio"));
    Frames();
    // The count stays at 2: without the shared source the click is dropped quietly.
    button.Click();  // nothing left to play on
    EXPECT_EQ(OneShots("clique"), 2u);
}

}  // namespace
}  // namespace cid::test
