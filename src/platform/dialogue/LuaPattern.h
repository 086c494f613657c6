#pragma once
// Lua's pattern matching (the language of string.find, match, gmatch and gsub), written
// so that it can be stopped: every step is counted against a budget and the time run is
// looked at now and then, so that a backtracking pattern cannot hold the game. It never
// calls into Lua and holds nothing that needs destroying, so Lua errors may pass it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dialogue/ThreadCpuClock.h"

namespace cid {

class LuaPattern {
public:
    using Clock = ThreadCpuClock;

    // Thrown for a malformed pattern; `message` is Lua's wording.
    struct Malformed {
        char message[64];
    };
    // Thrown when the steps or the time ran out.
    struct OutOfBudget {};

    static constexpr int kMaxCaptures = 32;
    static constexpr std::ptrdiff_t kUnfinished = -1;
    static constexpr std::ptrdiff_t kPosition = -2;

    struct Capture {
        const char* start = nullptr;
        std::ptrdiff_t length = 0;  // or kUnfinished, kPosition
    };

    LuaPattern(std::string_view subject, std::string_view pattern, std::uint64_t steps, Clock::time_point deadline);

    // Where a match of the pattern from `p` (a position in the pattern) starting at `s`
    // ends, or nullptr. Throws Malformed or OutOfBudget.
    const char* Match(const char* s, const char* p);
    // Forgets the captures of the previous attempt.
    void Reset();

    std::uint64_t StepsUsed() const { return used_; }
    int Captures() const { return level_; }
    const Capture& CaptureAt(int i) const { return captures_[i]; }
    const char* SubjectBegin() const { return subjectBegin_; }
    const char* SubjectEnd() const { return subjectEnd_; }

    // True when the pattern has none of the characters that make it more than a text.
    static bool IsPlain(std::string_view pattern);
    [[noreturn]] static void Fail(const char* message, int number = 0);

private:
    void Step();
    const char* ClassEnd(const char* p) const;
    bool SingleMatch(const char* s, const char* p, const char* ep) const;
    const char* MaxExpand(const char* s, const char* p, const char* ep);
    const char* MinExpand(const char* s, const char* p, const char* ep);
    const char* StartCapture(const char* s, const char* p, std::ptrdiff_t what);
    const char* EndCapture(const char* s, const char* p);
    const char* MatchCapture(const char* s, int index);
    const char* MatchBalance(const char* s, const char* p);

    const char* subjectBegin_;
    const char* subjectEnd_;
    const char* patternEnd_;
    std::uint64_t steps_;
    std::uint64_t used_ = 0;
    Clock::time_point deadline_;
    int depth_ = 0;
    int level_ = 0;
    Capture captures_[kMaxCaptures];
};

}  // namespace cid
