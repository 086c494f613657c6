#pragma once
// Plays a clip on its object: the clip itself (Play, with pause, resume and stop) and
// any number of one-shots layered over it. Changes of volume, pitch, loop and mute
// reach sounds already playing at the source's next frame.

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipName.h"
#include "platform/core/Behaviour.h"

namespace cid {

class AudioSource : public Behaviour {
public:
    ClipName clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is enabled

    // Starts `clip` from its beginning (again, when it was playing). A source that
    // is disabled or on an inactive object, or has no clip, plays nothing.
    void Play();
    // Plays `clipName` once at volume × `volumeScale`, over whatever else plays.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    // Pause, resume and stop act on the clip and the one-shots alike.
    void Pause();
    void UnPause();
    void Stop();
    // The clip (not the one-shots) is sounding: false while paused or once ended.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DeclareFields(FieldSet<AudioSource>& f);

private:
    struct OneShot {
        AudioVoice voice;
        float volumeScale;
    };
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    void DropFinishedOneShots();

    AudioVoice voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
    // The settings the playing sounds were last given.
    float sentVolume_ = 1, sentPitch_ = 1;
    bool sentLoop_ = false;
};

}  // namespace cid
