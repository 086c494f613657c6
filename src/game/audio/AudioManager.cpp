/*
 * Awake gives each sound record an audio source of its own, which Play later starts by name. Start
 * loads the three volumes, shows them on the sliders and applies them; from then on Update takes
 * the sliders as the input. A changed value reaches the sources and PlayerPrefs in the same frame,
 * while the save waits for an update without a change, or for OnDisable. The interface volume is
 * kept and stored here but applied to no source.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Slider.h"

namespace cid {

CID_REGISTER_COMPONENT(AudioManager);

namespace {

constexpr const char* kKeyFX = "volumeFX";
constexpr const char* kKeyInterface = "volumeInterface";
constexpr const char* kKeyMusic = "volumeMusic";
constexpr float kStepSpatialBlend = 0.9f;

// std::clamp lets a NaN through, because its comparisons are all false, so that case takes the
// fallback first. Otherwise 1.7 gives 1 and -0.2 gives 0.
float ClampVolume(float v, float fallback) { return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f); }

// A slider's value, or `fallback` without a slider.
float SliderVolume(const Handle<Slider>& slider, float fallback) {
    const Slider* s = slider.get();
    return s ? ClampVolume(s->value(), fallback) : fallback;
}

void ShowVolume(const Handle<Slider>& slider, float volume) {
    if (Slider* s = slider.get()) s->SetValue(volume);
}

}  // namespace

void AudioManager::DeclareFields(FieldSet<AudioManager>& f) {
    f.Add("sounds", &AudioManager::sounds).Add("volumeFX", &AudioManager::volumeFX);
    f.Add("volumeInterface", &AudioManager::volumeInterface).Add("volumeMusic", &AudioManager::volumeMusic);
    f.Method("Play", &AudioManager::Play);
}

float AudioManager::StoredVolume(const char* key, float defaultValue) {
    return ClampVolume(PlayerPrefs::GetFloat(key, defaultValue), defaultValue);
}

void AudioManager::Awake() {
    for (Sound& sound : sounds) {
        // Added with no clip yet, so enabling it plays nothing.
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = sound.clip;
        source.volume = std::clamp(sound.volume, 0.0f, 1.0f);
        source.pitch = std::clamp(sound.pitch, 0.1f, 3.0f);
        source.loop = sound.loop;
        // The match is on part of the name and minds the case: "Step1" and "Step2" get the blend,
        // "step1" does not.
        if (sound.name.find("Step") != std::string::npos) source.spatialBlend = kStepSpatialBlend;
        sound.source = Handle<AudioSource>(source);
    }
}

void AudioManager::Start() {
    storedFX_ = StoredVolume(kKeyFX, kDefaultVolumeFX);
    storedInterface_ = StoredVolume(kKeyInterface, kDefaultVolumeInterface);
    storedMusic_ = StoredVolume(kKeyMusic, kDefaultVolumeMusic);
    // The sliders are set before they are read back below, so the stored values start equal to
    // what the sliders show and the first Update does not take a difference for a change by the
    // player.
    ShowVolume(volumeFX, storedFX_);
    ShowVolume(volumeInterface, storedInterface_);
    ShowVolume(volumeMusic, storedMusic_);
    // A slider whose range cannot show the stored value leaves the stored one in force.
    storedFX_ = SliderVolume(volumeFX, storedFX_);
    storedInterface_ = SliderVolume(volumeInterface, storedInterface_);
    storedMusic_ = SliderVolume(volumeMusic, storedMusic_);
    ApplyEffectsVolume(storedFX_);
    if (GameObject* music = world().FindWithTag(kMusicTag)) {
        if (AudioSource* source = music->GetComponent<AudioSource>()) {
            music_ = Handle<AudioSource>(*source);
            // Read before the first ApplyMusicVolume, which overwrites the source's volume.
            // Scaling always starts from this level, so repeated changes do not add up: a level of
            // 0.5 with the setting at 0.4 plays at 0.2.
            musicLevel_ = source->volume;
        }
    }
    ApplyMusicVolume();
}

void AudioManager::Update() {
    const Slider* fx = volumeFX.get();
    // The effects slider stands for the whole settings screen: while it is missing or inactive,
    // none of the three sliders is read.
    const bool settingsShown = fx && fx->isActiveAndEnabled();
    if (settingsShown) {
        const float nextFX = SliderVolume(volumeFX, storedFX_);
        const float nextInterface = SliderVolume(volumeInterface, storedInterface_);
        const float nextMusic = SliderVolume(volumeMusic, storedMusic_);
        // Exact comparison works because the stored values are copies of earlier slider readings,
        // and a NaN reading falls back to the stored value.
        if (nextFX != storedFX_ || nextInterface != storedInterface_ || nextMusic != storedMusic_) {
            storedFX_ = nextFX;
            storedInterface_ = nextInterface;
            storedMusic_ = nextMusic;
            ApplyEffectsVolume(storedFX_);
            ApplyMusicVolume();
            PlayerPrefs::SetFloat(kKeyFX, storedFX_);
            PlayerPrefs::SetFloat(kKeyInterface, storedInterface_);
            PlayerPrefs::SetFloat(kKeyMusic, storedMusic_);
            unsaved_ = true;
            // Leaving here puts off the save, so a drag that changes a value in each frame does
            // not write each time.
            return;
        }
    }
    // A drag changes the values frame after frame: the file is written once it rests,
    // or once the settings screen closes.
    if (unsaved_) WriteSettings();
}

void AudioManager::OnDisable() {
    // Keeps a change made just before the component is disabled, when no quiet Update has followed
    // to save it.
    if (unsaved_) WriteSettings();
}

void AudioManager::Play(const std::string& name) {
    for (Sound& sound : sounds) {
        if (sound.name != name) continue;
        if (AudioSource* source = sound.source.get()) source->Play();
        // The first match ends the search even if its source is gone, so the warning below is for
        // unknown names alone and later duplicates are not reached.
        return;
    }
    Log::Warningf("Sound:{} Not Found!", name);
}

void AudioManager::ApplyEffectsVolume(float volume) {
    for (Sound& sound : sounds)
        if (AudioSource* source = sound.source.get()) source->volume = volume;
}

void AudioManager::ApplyMusicVolume() {
    if (AudioSource* source = music_.get()) source->volume = musicLevel_ * storedMusic_;
}

void AudioManager::WriteSettings() {
    // Cleared so that quiet frames after this one do not save again.
    unsaved_ = false;
    PlayerPrefs::Save();
}

}  // namespace cid
