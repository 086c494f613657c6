#pragma once
// Sound output without a device: keeps a record of every request and plays each
// voice on the frame clock, so a clip that does not loop ends once its length
// (divided by its pitch) has passed.
//
// The clock is the unscaled frame time, as a real mixer keeps playing whatever the
// game's time scale: a paused game still sounds its clicks, and they end.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace cid {

struct AudioEvent {
    enum class Kind { Play, OneShot, Pause, Resume, Stop };
    Kind kind;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    std::uint64_t frame = 0;  // the world's frame count when asked
    double time = 0;          // unscaled seconds when asked
};

class HeadlessAudio : public AudioBackend {
public:
    static constexpr std::size_t kKeptEvents = 10000;

    AudioVoice Play(const AudioPlayRequest& request) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    void SetParams(AudioVoice voice, float volume, float pitch, bool loop) override;
    VoiceState State(AudioVoice voice) const override;
    float Time(AudioVoice voice) const override;
    // A line lasts as long as its samples; one whose samples will not come (no
    // synthesiser) as long as it takes to read it at an even pace, so a headless run
    // without a synthesiser is the same on every machine.
    AudioVoice QueueSpeech(const SpeechPlayRequest& request) override;
    void ProvideSpeech(AudioVoice voice, std::shared_ptr<const SpeechClip> clip) override;

    static constexpr float kSecondsPerCharacter = 0.065f;

    struct Spoken {
        std::string text;
        std::string voice;
        float volume = 1;
        std::uint64_t frame = 0;
        bool stopped = false;  // cut short by a stop
    };
    // Every line asked to be spoken since the start (or the last clear), oldest first
    // (the latest kKeptEvents).
    const std::deque<Spoken>& spoken() const { return spoken_; }

    // The most recent requests, oldest first.
    const std::deque<AudioEvent>& events() const { return events_; }
    std::size_t Count(AudioEvent::Kind kind, std::string_view clip) const;
    // Per clip, how often it was asked to play since the start (or the last clear),
    // however many requests the record above has let go.
    struct Played {
        std::size_t plays = 0;
        std::size_t oneShots = 0;
    };
    const std::map<std::string, Played, std::less<>>& played() const { return played_; }
    void ClearEvents() {
        events_.clear();
        played_.clear();
        spoken_.clear();
    }
    // Voices currently playing or paused.
    std::size_t voiceCount() const;

private:
    struct Voice {
        std::string clip;
        float length = 1;
        float volume = 1, pitch = 1;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        double position = 0;  // seconds into the clip
        double clock = 0;     // when `position` was last brought up to date
        bool speech = false;
        bool waiting = false;  // a line whose samples are still being made
        std::uint64_t spokenId = 0;  // its line's number in the record
    };
    static double Now();
    // Brings a voice up to the present.
    static void Settle(Voice& v);
    Voice* Find(AudioVoice voice) const;
    void Record(AudioEvent::Kind kind, const Voice& v);

    mutable std::unordered_map<AudioVoice, Voice> voices_;
    std::deque<AudioEvent> events_;
    std::map<std::string, Played, std::less<>> played_;
    std::deque<Spoken> spoken_;
    std::uint64_t spokenCount_ = 0;  // lines recorded, also those let go
    AudioVoice next_ = 1;
};

}  // namespace cid
