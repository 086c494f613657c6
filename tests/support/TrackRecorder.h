// A sound output that records what a video asks of it: each started track with the
// time it starts from, pauses, resumes and stops. Its voice stands at a settable time.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"

namespace cid::test {

class TrackRecorder : public AudioBackend {
public:
    struct Started {
        std::shared_ptr<const SoundTrack> track;
        double from = 0;
    };
    std::vector<Started> started;
    int pauses = 0, resumes = 0, stops = 0;
    float time = 0;
    VoiceState state = VoiceState::Gone;

    // The track started last, or none.
    std::shared_ptr<const SoundTrack> LastTrack() const {
        return started.empty() ? nullptr : started.back().track;
    }

    AudioVoice Play(const AudioPlayRequest&) override { return kNoVoice; }
    AudioVoice PlayTrack(std::shared_ptr<const SoundTrack> track, double from, float) override {
        started.push_back({std::move(track), from});
        time = static_cast<float>(from);
        state = VoiceState::Playing;
        return static_cast<AudioVoice>(started.size());
    }
    void Pause(AudioVoice) override {
        ++pauses;
        state = VoiceState::Paused;
    }
    void Resume(AudioVoice) override {
        ++resumes;
        state = VoiceState::Playing;
    }
    void Stop(AudioVoice) override {
        ++stops;
        state = VoiceState::Gone;
    }
    void SetParams(AudioVoice, float, float, bool) override {}
    VoiceState State(AudioVoice) const override { return state; }
    float Time(AudioVoice) const override { return time; }
    AudioVoice QueueSpeech(const SpeechPlayRequest&) override { return kNoVoice; }
    void ProvideSpeech(AudioVoice, std::shared_ptr<const SpeechClip>) override {}
};

}  // namespace cid::test
