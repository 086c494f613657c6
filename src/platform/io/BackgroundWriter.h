#pragma once
// Writes files on a worker thread so a save never stalls a frame on the disk flush
// (in a browser page without threads, at once: its files are in memory).
// Writes happen in the order asked; a write to a path that is still waiting in the
// queue replaces it, so the last save of a slot wins and stale ones are skipped.
// Each write is atomic (AtomicFile), and may first pass a check of the bytes (that the
// reader takes them back); a failure keeps the previous file, goes to the engine log
// and waits for the game to take it and tell the player.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace cid {

class BackgroundWriter {
public:
    static BackgroundWriter& Instance();

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // False, with the reason in `error`, for bytes that must not replace the file.
    using Check = bool (*)(std::string_view bytes, std::string& error);

    void Write(std::filesystem::path path, std::string bytes, Check check = nullptr);
    // Waits until every write asked so far is on disk (or has failed). Returns false
    // when any of them failed since the previous Flush.
    bool Flush();
    // The reason of the latest failed write not yet taken; for telling the player.
    std::optional<std::string> TakeFailure();

private:
    struct Job {
        std::filesystem::path path;
        std::string bytes;
        Check check;
    };
    void Run();
    static bool Perform(const Job& job, std::string& problem);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::optional<std::string> untakenFailure_;
    std::thread worker_;
};

}  // namespace cid
