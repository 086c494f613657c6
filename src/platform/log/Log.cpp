/*
 * Sends each log line to standard error, an optional file and a bounded list in memory that
 * Contains() searches. Write() holds one mutex across all three, so lines from different threads
 * come out whole and in the same order everywhere.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace cid {
namespace {

// Lines may come from the save writer's thread too.
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
    std::unique_ptr<std::ofstream> file;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The explicit length is needed because a string_view may not end in a null character.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    if (s.file && *s.file) {
        *s.file << '[' << ToString(level) << "] " << text << '\n';
        // Flushed line by line, so the last lines are in the file even if the process crashes.
        s.file->flush();
    }
    if (s.lines.size() == kKeptLines) s.lines.pop_front();
    s.lines.push_back({level, std::string(text)});
}

const std::deque<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view needle) {
    std::lock_guard lock(State().mutex);
    for (const LogLine& l : State().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    std::lock_guard lock(State().mutex);
    State().lines.clear();
}

void Log::SetEcho(bool toStandardError) { State().echo = toStandardError; }

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first; an empty path then leaves file logging off, while any other is
    // opened for appending.
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

}  // namespace cid
