#pragma once
// The scene's sound registry: plays the short sounds by name and owns the three volume
// settings (effects, interface, music), shown on the settings screen's sliders and kept
// in the stored settings under "volumeFX", "volumeInterface" and "volumeMusic". The
// music setting scales the scene's music, the audio source of the object tagged
// "Background Music", from the volume its content gives it.

#include <string>
#include <vector>

#include "game/audio/Sound.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class AudioSource;
class Slider;

class AudioManager : public Behaviour {
public:
    static constexpr float kDefaultVolumeFX = 0.4f;
    static constexpr float kDefaultVolumeInterface = 0.8f;
    static constexpr float kDefaultVolumeMusic = 1.0f;

    std::vector<Sound> sounds;
    Handle<Slider> volumeFX;
    Handle<Slider> volumeInterface;
    Handle<Slider> volumeMusic;

    // Plays the first sound named `name` from its beginning; an unknown name plays
    // nothing and logs "Sound:<name> Not Found!".
    void Play(const std::string& name);

    // A stored volume read back: clamped to 0..1, the default when absent or not a number.
    static float StoredVolume(const char* key, float defaultValue);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<AudioManager>& f);

    static constexpr const char* kMusicTag = "Background Music";

private:
    void ApplyEffectsVolume(float volume);
    void ApplyMusicVolume();
    void WriteSettings();

    // The values last stored, compared against the sliders each frame.
    float storedFX_ = kDefaultVolumeFX;
    float storedInterface_ = kDefaultVolumeInterface;
    float storedMusic_ = kDefaultVolumeMusic;
    bool unsaved_ = false;
    Handle<AudioSource> music_;
    float musicLevel_ = 1;  // the music's own volume, at the full setting
};

}  // namespace cid
