#pragma once
// The sound output of a browser page, with lines read aloud by the browser's own
// voice (speechSynthesis, in pt-BR when the device has that voice). Everything else
// goes to the output it wraps. A spoken line plays until the browser has said it or is
// stopped; one that the browser does not begin within kStartSeconds (a device without
// voices) counts as ended, so the next line need not wait for it. In a browser that
// cannot speak at all, lines go to the wrapped output, which keeps them silent for as
// long as they would take to read (logged once).

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace cid {

class WebSpeechAudio : public AudioBackend {
public:
    static constexpr double kStartSeconds = 3;

    explicit WebSpeechAudio(std::unique_ptr<AudioBackend> inner);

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
    // The browser's lines are numbered apart from the wrapped output's voices.
    static constexpr AudioVoice kSpokenBit = AudioVoice{1} << 31;
    static bool Spoken(AudioVoice voice) { return (voice & kSpokenBit) != 0; }

    std::unique_ptr<AudioBackend> inner_;
    AudioVoice next_ = 1;
    bool toldSilent_ = false;
};

}  // namespace cid
