#pragma once
// Makes the sound of lines on a thread of its own, so the frame never waits for the
// synthesiser, and keeps what it made by line and voice: a line heard again (a replay,
// the same greeting in the next scene) sounds at once. The kept sound is bounded; the
// lines made longest ago go first.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/SpeechClip.h"
#include "platform/speech/SpeechSynth.h"
#include "platform/speech/SpeechVoice.h"

namespace cid {

class SpeechWorker {
public:
    // About ten minutes of speech.
    static constexpr std::size_t kCacheSamples = std::size_t{22050} * 600;

    explicit SpeechWorker(std::unique_ptr<SpeechSynth> synth);
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    static std::string Key(const std::string& text, const SpeechVoice& voice);

    // Asks for a line to be made, once however often it is asked.
    void Request(const std::string& text, const SpeechVoice& voice);
    enum class Status { Pending, Ready, Failed };
    // Ready gives the clip.
    Status Find(const std::string& key, std::shared_ptr<const SpeechClip>& clip) const;
    // Forgets the lines asked for and not yet begun (a new line replaces them).
    void DropPending();

    // Time the thread has spent making lines since it began.
    std::chrono::nanoseconds BusyTime() const;
    std::size_t CachedSamples() const;

private:
    struct Job {
        std::string key, text;
        SpeechVoice voice;
    };
    void Run();
    void Keep(const std::string& key, std::shared_ptr<const SpeechClip> clip);

    std::unique_ptr<SpeechSynth> synth_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::unordered_set<std::string> asked_;  // queued or being made
    std::unordered_map<std::string, std::shared_ptr<const SpeechClip>> cache_;
    std::unordered_set<std::string> failed_;
    std::deque<std::string> order_;  // cached keys, oldest first
    std::size_t cachedSamples_ = 0;
    std::chrono::nanoseconds busy_{0};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace cid
