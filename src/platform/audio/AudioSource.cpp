/*
 * Turns a component's sound settings into backend voices: one main voice, replaced by each Play,
 * and a list of one-shots that may overlap. Play records the volume, pitch and loop it sent, and
 * Update compares the current settings with that record, so the backend hears only of changes.
 * Pause, UnPause and Stop act on the main voice and the one-shots alike, and disabling stops both.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

CID_REGISTER_COMPONENT(AudioSource);

void AudioSource::DeclareFields(FieldSet<AudioSource>& f) {
    f.Add("clip", &AudioSource::clip).Add("volume", &AudioSource::volume).Add("pitch", &AudioSource::pitch);
    f.Add("loop", &AudioSource::loop).Add("spatialBlend", &AudioSource::spatialBlend).Add("mute", &AudioSource::mute);
    f.Add("playOnAwake", &AudioSource::playOnAwake);
    f.Method("Play", &AudioSource::Play).Method("Pause", &AudioSource::Pause);
    f.Method("UnPause", &AudioSource::UnPause).Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    AudioBackend& out = Audio::backend();
    // Without this the old voice would sound on with nothing left holding its id.
    if (voice_ != kNoVoice) out.Stop(voice_);
    sentVolume_ = EffectiveVolume();
    sentPitch_ = pitch;
    sentLoop_ = loop;
    voice_ = out.Play({clip, sentVolume_, pitch, loop, spatialBlend, false});
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled() || clipName.empty()) return;
    DropFinishedOneShots();
    const AudioVoice v = Audio::backend().Play({clipName, EffectiveVolume() * volumeScale, pitch, false, spatialBlend, true});
    oneShots_.push_back({v, volumeScale});
}

void AudioSource::Pause() {
    AudioBackend& out = Audio::backend();
    if (voice_ != kNoVoice) out.Pause(voice_);
    for (const OneShot& s : oneShots_) out.Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioBackend& out = Audio::backend();
    if (voice_ != kNoVoice) out.Resume(voice_);
    for (const OneShot& s : oneShots_) out.Resume(s.voice);
}

void AudioSource::Stop() {
    AudioBackend& out = Audio::backend();
    if (voice_ != kNoVoice) out.Stop(voice_);
    for (const OneShot& s : oneShots_) out.Stop(s.voice);
    voice_ = kNoVoice;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    // The id is kept after the clip ends by itself, so the backend has to be asked; a paused voice
    // counts as not playing.
    return voice_ != kNoVoice && Audio::backend().State(voice_) == VoiceState::Playing;
}

float AudioSource::time() const { return voice_ != kNoVoice ? Audio::backend().Time(voice_) : 0.0f; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    const float v = EffectiveVolume();
    // A changed clip or spatialBlend is not noticed here and reaches the main voice at the next
    // Play.
    if (v == sentVolume_ && pitch == sentPitch_ && loop == sentLoop_) return;
    sentVolume_ = v;
    sentPitch_ = pitch;
    sentLoop_ = loop;
    AudioBackend& out = Audio::backend();
    if (voice_ != kNoVoice) out.SetParams(voice_, v, pitch, loop);
    DropFinishedOneShots();
    for (const OneShot& s : oneShots_) out.SetParams(s.voice, v * s.volumeScale, pitch, false);
}

void AudioSource::DropFinishedOneShots() {
    const AudioBackend& out = Audio::backend();
    std::erase_if(oneShots_, [&](const OneShot& s) { return out.State(s.voice) == VoiceState::Gone; });
}

}  // namespace cid
