#pragma once
// The engine log: lines with a level, echoed to standard error and optionally to a
// file, and kept in memory (bounded) so tests can read them.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace cid {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    static const std::deque<LogLine>& Lines();
    // True when some kept line contains `needle`.
    static bool Contains(std::string_view needle);
    static void Clear();

    static void SetEcho(bool toStandardError);
    // Appends every later line to `path`; an empty path stops writing to a file.
    static void SetFile(const std::filesystem::path& path);

    static constexpr std::size_t kKeptLines = 10000;
};

const char* ToString(LogLevel level);

}  // namespace cid
