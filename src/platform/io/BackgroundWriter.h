#pragma once
// Writes files on a worker thread so a save never stalls a frame on the disk flush.
// Writes happen in the order asked; a write to a path that is still waiting in the
// queue replaces it, so the last save of a slot wins and stale ones are skipped.
// Each write is atomic (AtomicFile); a failure keeps the previous file and goes to
// the engine log.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace cid {

class BackgroundWriter {
public:
    static BackgroundWriter& Instance();

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::filesystem::path path, std::string bytes);
    // Waits until every write asked so far is on disk (or has failed). Returns false
    // when any of them failed since the previous Flush.
    bool Flush();

private:
    struct Job {
        std::filesystem::path path;
        std::string bytes;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread worker_;
};

}  // namespace cid
