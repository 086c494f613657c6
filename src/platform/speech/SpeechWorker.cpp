/*
 * Turns requested lines into clips on one background thread. Request queues a job, Run takes it
 * and calls the synthesiser, and the result lands in the cache or among the failures, where Find
 * sees it. One mutex guards all the shared containers and counters, but it is released during
 * synthesis so callers are not held up.
 */
#include "platform/speech/SpeechWorker.h"

#include <fmt/format.h>

#include <utility>

namespace cid {

SpeechWorker::SpeechWorker(std::unique_ptr<SpeechSynth> synth) : synth_(std::move(synth)) {
    // Started in the body, when the members Run uses are already built.
    thread_ = std::thread([this] { Run(); });
}

SpeechWorker::~SpeechWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Waits for a line already being made to finish; the queued ones were cleared above.
    thread_.join();
}

// Pitch and rate are part of the key, so "Narrador|50|160|Olá!" and the same text at rate 200 are
// separate clips.
std::string SpeechWorker::Key(const std::string& text, const SpeechVoice& voice) {
    return fmt::format("{}|{}|{}|{}", voice.name, voice.pitch, voice.rate, text);
}

void SpeechWorker::Request(const std::string& text, const SpeechVoice& voice) {
    std::string key = Key(text, voice);
    {
        std::lock_guard lock(mutex_);
        // A failed line is not tried again during this worker's life.
        if (cache_.contains(key) || failed_.contains(key) || !asked_.insert(key).second) return;
        jobs_.push_back({std::move(key), text, voice});
    }
    wake_.notify_one();
}

SpeechWorker::Status SpeechWorker::Find(const std::string& key, std::shared_ptr<const SpeechClip>& clip) const {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(key); it != cache_.end()) {
        clip = it->second;
        return Status::Ready;
    }
    // Pending also covers a key that was never asked for or was dropped; `clip` is set only for
    // Ready.
    return failed_.contains(key) ? Status::Failed : Status::Pending;
}

void SpeechWorker::DropPending() {
    std::lock_guard lock(mutex_);
    // The job being made has left jobs_, so its key stays in asked_ and a repeated request does
    // not make it twice.
    for (const Job& j : jobs_) asked_.erase(j.key);
    jobs_.clear();
}

std::chrono::nanoseconds SpeechWorker::BusyTime() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

std::size_t SpeechWorker::CachedSamples() const {
    std::lock_guard lock(mutex_);
    return cachedSamples_;
}

void SpeechWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        const auto began = std::chrono::steady_clock::now();
        std::optional<SpeechClip> made = synth_->Synthesize(job.text, job.voice);
        const auto spent = std::chrono::steady_clock::now() - began;
        lock.lock();
        busy_ += std::chrono::duration_cast<std::chrono::nanoseconds>(spent);
        // Erased under the same lock that records the result, so Request cannot find the key in
        // none of the sets and queue it again.
        asked_.erase(job.key);
        if (made)
            Keep(job.key, std::make_shared<const SpeechClip>(std::move(*made)));
        else
            failed_.insert(job.key);
    }
}

// Evicts in the order lines were made; being heard again does not renew a line. With 13,000,000
// samples kept, a new clip of 400,000 passes the 13,230,000 limit, so the oldest go until the
// total fits. Clips are shared, so a holder keeps an evicted one alive.
void SpeechWorker::Keep(const std::string& key, std::shared_ptr<const SpeechClip> clip) {
    cachedSamples_ += clip->samples.size();
    cache_.emplace(key, std::move(clip));
    order_.push_back(key);
    // The newest line stays, however long it is.
    while (cachedSamples_ > kCacheSamples && order_.size() > 1) {
        auto it = cache_.find(order_.front());
        cachedSamples_ -= it->second->samples.size();
        cache_.erase(it);
        order_.pop_front();
    }
}

}  // namespace cid
