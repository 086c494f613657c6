#include "platform/io/BackgroundWriter.h"

#include <algorithm>
#include <utility>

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

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::Write(std::filesystem::path path, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        if (waiting != queue_.end()) {
            waiting->bytes = std::move(bytes);
        } else {
            queue_.push_back({std::move(path), std::move(bytes)});
        }
    }
    wake_.notify_one();
}

bool BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return !std::exchange(failed_, false);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with everything written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool ok = AtomicFile::Write(job.path, job.bytes, error);
        if (!ok) Log::Errorf("Save file not written, the previous one is kept: {}", error);
        lock.lock();
        busy_ = false;
        failed_ = failed_ || !ok;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace cid
