/*
 * Queues file writes and performs them one at a time on a single worker thread. Write() adds a job
 * and wakes Run(), which takes jobs from the front and passes them to Perform() for the check and
 * the atomic replacement. One mutex guards the queue and the flags shared by both sides, and
 * Flush() waits on them until nothing is queued or in progress.
 */
#include "platform/io/BackgroundWriter.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/io/AtomicFile.h"
#include "platform/log/Log.h"

namespace cid {

BackgroundWriter& BackgroundWriter::Instance() {
    static BackgroundWriter writer;
    return writer;
}

BackgroundWriter::BackgroundWriter() {
    // The log must outlive the worker, which may report a failure while it drains.
    (void)Log::Lines();
}

// Run() returns only once the queue is empty, so the join waits for jobs still queued and they are
// written before the process ends.
BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::Write(std::filesystem::path path, std::string bytes, Check check) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page without threads: its files are in memory (the page stores them away
    // afterwards), so writing at once costs no frame a disk flush.
    std::string problem;
    const bool ok = Perform({std::move(path), std::move(bytes), check}, problem);
    std::lock_guard lock(mutex_);
    failed_ = failed_ || !ok;
    if (!ok) untakenFailure_ = std::move(problem);
#else
    {
        std::lock_guard lock(mutex_);
        // The thread starts with the first write; testing under the lock keeps two callers from
        // starting two.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        // A replaced job keeps its place: with A and B waiting, a new A is still written before B.
        // A job being written has already left the queue, so a new write to its path is queued
        // behind it.
        if (waiting != queue_.end()) {
            waiting->bytes = std::move(bytes);
            waiting->check = check;
        } else {
            queue_.push_back({std::move(path), std::move(bytes), check});
        }
    }
    wake_.notify_one();
#endif
}

bool BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    // Reading the flag also clears it, so a failure is reported by one Flush() only; the text for
    // TakeFailure() stays.
    return !std::exchange(failed_, false);
}

std::optional<std::string> BackgroundWriter::TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(untakenFailure_, std::nullopt);
}

bool BackgroundWriter::Perform(const Job& job, std::string& problem) {
    if (job.check && !job.check(job.bytes, problem)) {
        problem = fmt::format("{} would not load back: {}", job.path.string(), problem);
        Log::Errorf("Save file not written, the previous one is kept: {}", problem);
        return false;
    }
    const FileWrite result = AtomicFile::Write(job.path, job.bytes);
    if (!result.written) {
        Log::Errorf("Save file not written, the previous one is kept: {}", result.problem);
        problem = result.problem;
        return false;
    }
    if (!result.durable)
        Log::Warningf("Save file written, but it may not survive a power loss: {}", result.problem);
    return true;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with everything written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, or Flush() would see an empty queue and return while
        // this job is still being written.
        busy_ = true;
        lock.unlock();
        std::string problem;
        const bool ok = Perform(job, problem);
        lock.lock();
        busy_ = false;
        failed_ = failed_ || !ok;
        if (!ok) untakenFailure_ = std::move(problem);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace cid
