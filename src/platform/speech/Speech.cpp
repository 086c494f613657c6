/*
 * Runs spoken lines one at a time through the audio backend. Queue asks the worker for a line's
 * samples and appends the line; StartNext makes the front line current, and Feed hands over its
 * clip once the worker has it. Pump repeats this each frame after noticing that the current voice
 * has ended. The shared State has no lock, so these calls belong on one thread; only the worker
 * runs beside them.
 */
#include "platform/speech/Speech.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/core/StaticState.h"
#include "platform/speech/SpeechWorker.h"

namespace cid {
namespace {

using Clock = std::chrono::steady_clock;

struct Line {
    std::string text;
    SpeechVoice voice;
    std::string key;
    Clock::time_point asked;
    bool cached = false;  // made before it was asked for
};

struct State {
    std::unique_ptr<SpeechWorker> worker;
    std::deque<Line> waiting;  // lines after the current one
    // kNoVoice means no line is current, which lets StartNext take the next one.
    AudioVoice current = kNoVoice;
    bool currentHasSound = false;
    Line currentLine;
    float volume = 1;
    Speech::Figures figures;
};

State& S() {
    static State state;
    return state;
}

// The reset silences speech and clears the volume and figures but keeps the installed worker with
// its cached clips.
const bool registered = StaticState::Register("Speech", [] {
    Speech::Stop();
    S().volume = 1;
    S().figures = {};
});

void Provide(State& s, std::shared_ptr<const SpeechClip> clip) {
    Audio::backend().ProvideSpeech(s.current, std::move(clip));
    s.currentHasSound = true;
    ++s.figures.linesHeard;
    // Counted from Queue, so time spent waiting for a turn is included: a line queued behind three
    // seconds of speech shows about three seconds even if its clip was ready.
    s.figures.lastDelay = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - s.currentLine.asked);
}

// The current line's samples, if they are there (or never will be).
void Feed(State& s) {
    if (s.current == kNoVoice || s.currentHasSound || !s.worker) return;
    std::shared_ptr<const SpeechClip> clip;
    switch (s.worker->Find(s.currentLine.key, clip)) {
        case SpeechWorker::Status::Ready: Provide(s, std::move(clip)); break;
        case SpeechWorker::Status::Failed:
            // Unheard: the next line need not wait for it.
            Audio::backend().Stop(s.current);
            s.current = kNoVoice;
            break;
        case SpeechWorker::Status::Pending: break;
    }
}

void StartNext(State& s) {
    // Feed may clear `current` at once when the line has already failed, so the loop goes on to
    // the next line in the same call.
    while (s.current == kNoVoice && !s.waiting.empty()) {
        s.currentLine = std::move(s.waiting.front());
        s.waiting.pop_front();
        s.current = Audio::backend().QueueSpeech(
            {s.currentLine.text, s.currentLine.voice.name, s.volume, s.worker != nullptr,
                                      s.currentLine.voice.pitch, s.currentLine.voice.rate});
        s.currentHasSound = false;
        ++s.figures.linesStarted;
        s.figures.lastWasCached = s.currentLine.cached;
        Feed(s);
    }
}

}  // namespace

void Speech::SetSynth(std::unique_ptr<SpeechSynth> synth) {
    // Stop needs the old worker to drop its jobs; the reset after it joins the old thread before a
    // new one starts.
    Stop();
    State& s = S();
    s.worker.reset();
    if (synth) s.worker = std::make_unique<SpeechWorker>(std::move(synth));
}

bool Speech::HasSynth() { return S().worker != nullptr; }

void Speech::Say(const std::string& text, const SpeechVoice& voice) {
    Stop();
    Queue(text, voice);
}

void Speech::Queue(const std::string& text, const SpeechVoice& voice) {
    State& s = S();
    Line line{text, voice, SpeechWorker::Key(text, voice), Clock::now()};
    if (s.worker) {
        std::shared_ptr<const SpeechClip> clip;
        // Looked up before Request, so the flag tells whether the clip existed before this call.
        line.cached = s.worker->Find(line.key, clip) == SpeechWorker::Status::Ready;
        // Made at once, so a line waiting its turn is ready when it comes.
        s.worker->Request(text, voice);
    }
    s.waiting.push_back(std::move(line));
    StartNext(s);
}

// Drops the worker's unstarted jobs along with the waiting lines; a clip already being made is
// still finished and kept.
void Speech::Stop() {
    State& s = S();
    s.waiting.clear();
    if (s.worker) s.worker->DropPending();
    if (s.current != kNoVoice) Audio::backend().Stop(s.current);
    s.current = kNoVoice;
}

bool Speech::Speaking() {
    const State& s = S();
    return s.current != kNoVoice || !s.waiting.empty();
}

void Speech::SetVolume(float volume) {
    State& s = S();
    // std::clamp would let NaN through, so it becomes full volume; 1.7 becomes 1.
    s.volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    if (s.current != kNoVoice) Audio::backend().SetParams(s.current, s.volume, 1, false);
}

float Speech::Volume() { return S().volume; }

void Speech::Pump() {
    State& s = S();
    // Checked first, so a line that has ended makes room for the next within the same frame.
    if (s.current != kNoVoice && Audio::backend().State(s.current) == VoiceState::Gone) s.current = kNoVoice;
    Feed(s);
    StartNext(s);
}

Speech::Figures Speech::figures() {
    State& s = S();
    Figures f = s.figures;
    if (s.worker) f.workerBusy = s.worker->BusyTime();
    return f;
}

}  // namespace cid
