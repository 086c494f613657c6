#pragma once
// What audio sources ask of the sound output. The headless backend records the
// requests and plays them on the frame clock; the desktop one mixes real sound.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/SoundTrack.h"
#include "platform/audio/SpeechClip.h"

namespace cid {

using AudioVoice = std::uint32_t;  // one playing sound; 0 names none
constexpr AudioVoice kNoVoice = 0;

struct AudioPlayRequest {
    std::string clip;
    float volume = 1;  // mute already applied
    float pitch = 1;   // playback speed
    bool loop = false;
    float spatialBlend = 0;  // 0: flat, 1: placed in the world
    bool oneShot = false;
};

// A line read aloud: asked for at once, it sounds once its samples are made (they are
// made away from the frame, so the frame never waits for them).
struct SpeechPlayRequest {
    std::string text;   // as it is read, for the record
    std::string voice;  // the speaking voice's name
    float volume = 1;
    // A synthesiser is making the samples: the line waits for them, however long.
    bool samplesToCome = false;
    // The voice's pitch (0..100, 50 its own) and pace (words a minute), for a backend
    // that reads the text itself.
    int pitch = 50;
    int rate = 160;
};

enum class VoiceState { Gone, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioVoice Play(const AudioPlayRequest& request) = 0;
    // Plays a sound track from `from` seconds on, flat, without looping; the voice
    // keeps the track alive. Time() counts from the track's start. A backend without a
    // sound device plays nothing and returns kNoVoice.
    virtual AudioVoice PlayTrack(std::shared_ptr<const SoundTrack> track, double from, float volume) {
        (void)track, (void)from, (void)volume;
        return kNoVoice;
    }
    virtual void Pause(AudioVoice voice) = 0;
    virtual void Resume(AudioVoice voice) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    // Changes of a sounding voice's source settings.
    virtual void SetParams(AudioVoice voice, float volume, float pitch, bool loop) = 0;
    // Gone once stopped or, for a voice that does not loop, once its clip has ended.
    virtual VoiceState State(AudioVoice voice) const = 0;
    // Seconds into the clip.
    virtual float Time(AudioVoice voice) const = 0;

    // A spoken line: playing (silently) from now, and heard once Provide gives its
    // samples; stopped like any voice. Samples for a voice already stopped are dropped.
    // A backend that does not speak plays nothing and returns kNoVoice.
    virtual AudioVoice QueueSpeech(const SpeechPlayRequest& request) {
        (void)request;
        return kNoVoice;
    }
    virtual void ProvideSpeech(AudioVoice voice, std::shared_ptr<const SpeechClip> clip) { (void)voice, (void)clip; }
};

}  // namespace cid
