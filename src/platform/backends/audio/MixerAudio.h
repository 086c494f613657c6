#pragma once
// Sound through SDL2_mixer: each voice plays on a mixer channel. The clips are the
// sound bank's, made at start; pitch is honoured by playing a resampled copy of the
// clip (made once per clip and pitch step) when the voice starts, and a pitch change
// while a voice sounds waits for its next start. A clip the bank does not make plays
// in silence for its declared length, so sources still see it play and end. A sound
// track (a video's) plays from its own samples, converted once to the device's format
// when it differs.

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"

namespace cid {

class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // nullptr (logged as information) when no audio device opens.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    AudioVoice Play(const AudioPlayRequest& request) override;
    AudioVoice PlayTrack(std::shared_ptr<const SoundTrack> track, double from, float volume) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    void SetParams(AudioVoice voice, float volume, float pitch, bool loop) override;
    VoiceState State(AudioVoice voice) const override;
    float Time(AudioVoice voice) const override;
    AudioVoice QueueSpeech(const SpeechPlayRequest& request) override;
    void ProvideSpeech(AudioVoice voice, std::shared_ptr<const SpeechClip> clip) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Voice {
        int channel = -1;  // -1: silent, kept on the clock
        float length = 1;  // seconds the clip lasts at the voice's pitch
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        Clock::time_point started;
        Clock::duration pausedFor{};
        Clock::time_point pausedAt;
        double offset = 0;  // seconds into the clip where the voice started
        // A sound track's chunk and the samples it reads, freed with the voice.
        std::shared_ptr<Mix_Chunk> trackChunk;
        std::shared_ptr<const void> trackSamples;
        bool waiting = false;           // a spoken line whose samples have not come
        float volume = 1;
        std::shared_ptr<Mix_Chunk> speech;  // a spoken line's own sound, freed with the voice
    };
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
    };

    MixerAudio() = default;
    const Chunk* ChunkFor(const std::string& clip, float pitch);
    AudioVoice Add(Voice v, AudioVoice id);
    const Voice* Find(AudioVoice voice) const;
    double Played(const Voice& v) const;  // seconds the voice has sounded
    bool Owns(const Voice& v, AudioVoice id) const;
    void Forget(std::unordered_map<AudioVoice, Voice>::iterator it);

    StringMap<std::vector<float>> samples_;  // the bank's clips, at pitch 1
    std::unordered_map<std::string, Chunk> chunks_;  // by clip name and pitch step
    std::unordered_map<AudioVoice, Voice> voices_;
    std::vector<AudioVoice> channelVoice_ = std::vector<AudioVoice>(kChannels, kNoVoice);
    AudioVoice next_ = 1;
};

}  // namespace cid
