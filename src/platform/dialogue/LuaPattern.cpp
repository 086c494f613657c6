/*
 * Matches a pattern against a text by recursive backtracking, charging its work to a step budget.
 * Match walks the pattern item by item and hands quantifiers and captures to helpers, which call
 * Match again for the rest of the pattern; a null return makes the caller try its next choice. The
 * capture list and its level are shared by these calls, so a helper whose attempt fails puts them
 * back. Malformed patterns and a spent budget leave by exception. Between attempts Reset must be
 * called, which keeps the step count.
 */
#include "platform/dialogue/LuaPattern.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace cid {
namespace {

constexpr char kEscape = '%';
constexpr std::string_view kSpecials = "^$*+?.([%-";
// Nested calls of Match, as in Lua: deeper is "pattern too complex".
constexpr int kMaxDepth = 200;
// The clock is read once in this many steps.
constexpr std::uint64_t kClockSteps = 1024;

// The ctype functions take only values of an unsigned char (or EOF), and a plain char may be
// negative for bytes from 128 up.
int Byte(char c) { return static_cast<unsigned char>(c); }

// An upper-case class letter is the complement of the lower-case one: for '7', %d gives true and
// %D gives false. A character that is no class letter stands for itself, so %. matches only a dot.
bool MatchClass(int c, int cl) {
    bool result;
    switch (std::tolower(cl)) {
        case 'a': result = std::isalpha(c); break;
        case 'c': result = std::iscntrl(c); break;
        case 'd': result = std::isdigit(c); break;
        case 'g': result = std::isgraph(c); break;
        case 'l': result = std::islower(c); break;
        case 'p': result = std::ispunct(c); break;
        case 's': result = std::isspace(c); break;
        case 'u': result = std::isupper(c); break;
        case 'w': result = std::isalnum(c); break;
        case 'x': result = std::isxdigit(c); break;
        default: return cl == c;
    }
    return std::isupper(cl) ? !result : result;
}

// `p` is at the '[' of a set and `end` at its closing ']'.
bool MatchSet(int c, const char* p, const char* end) {
    // The value returned on a hit; '^' flips it, so a hit in [^a-c] returns false and running out
    // of items returns true.
    bool found = true;
    if (*(p + 1) == '^') {
        found = false;
        ++p;
    }
    while (++p < end) {
        if (*p == kEscape) {
            ++p;
            // This also covers an escaped ']' or '-', which MatchClass compares literally.
            if (MatchClass(c, Byte(*p))) return found;
        } else if (*(p + 1) == '-' && p + 2 < end) {
            // A range needs a character before the closing ']', so in [a-] the '-' is an ordinary
            // member. For [a-f], p moves from 'a' to 'f' and both ends count as inside.
            p += 2;
            if (Byte(*(p - 2)) <= c && c <= Byte(*p)) return found;
        } else if (Byte(*p) == c) {
            return found;
        }
    }
    return !found;
}

}  // namespace

// Only pointers into the two texts are kept, so both must outlive this object and stay unchanged.
LuaPattern::LuaPattern(std::string_view subject, std::string_view pattern, std::uint64_t steps,
                       Clock::time_point deadline)
    : subjectBegin_(subject.data()),
      subjectEnd_(subject.data() + subject.size()),
      patternEnd_(pattern.data() + pattern.size()),
      steps_(steps),
      deadline_(deadline) {}

void LuaPattern::Fail(const char* message, int number) {
    Malformed error{};
    // The message is a printf format, which is why a literal percent sign is written twice in the
    // callers' texts.
    std::snprintf(error.message, sizeof error.message, message, number);
    throw error;
}

bool LuaPattern::IsPlain(std::string_view pattern) { return pattern.find_first_of(kSpecials) == std::string_view::npos; }

// The step count stays, so attempts at successive positions share one budget. Old capture entries
// need no clearing, since level_ says how many are valid.
void LuaPattern::Reset() {
    level_ = 0;
    depth_ = 0;
}

void LuaPattern::Step() {
    // Exactly steps_ steps are allowed; the next one throws.
    if (++used_ > steps_) throw OutOfBudget{};
    if (used_ % kClockSteps == 0 && Clock::now() > deadline_) throw OutOfBudget{};
}

// Returns the position just after one single-character item, where a quantifier may stand: for
// "[a-z]+" that is the '+'. MatchSet and SingleMatch rely on the bounds checked here, so it must
// run before them.
const char* LuaPattern::ClassEnd(const char* p) const {
    const char c = *p++;
    if (c == kEscape) {
        if (p == patternEnd_) Fail("malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < patternEnd_ && *p == '^') ++p;
        // The first character of a set is itself even when it is ']'.
        do {
            if (p == patternEnd_) Fail("malformed pattern (missing ']')");
            // The character after an escape is skipped, so the ']' in [%]] does not close the set.
            if (*(p++) == kEscape && p < patternEnd_) ++p;
        } while (p == patternEnd_ || *p != ']');
        return p + 1;
    }
    return p;
}

bool LuaPattern::SingleMatch(const char* s, const char* p, const char* ep) const {
    if (s >= subjectEnd_) return false;
    const int c = Byte(*s);
    switch (*p) {
        case '.': return true;
        case kEscape: return MatchClass(c, Byte(*(p + 1)));
        case '[': return MatchSet(c, p, ep - 1);
        default: return Byte(*p) == c;
    }
}

// Greedy repetition: counts the longest run first, then gives back one character at a time until
// the rest matches. With a*ab on "aaab" the run is 3, the rest fails there, and at 2 it matches to
// the end.
const char* LuaPattern::MaxExpand(const char* s, const char* p, const char* ep) {
    std::ptrdiff_t i = 0;
    while (SingleMatch(s + i, p, ep)) {
        Step();
        ++i;
    }
    for (; i >= 0; --i)
        if (const char* end = Match(s + i, ep + 1)) return end;
    return nullptr;
}

// Lazy repetition: tries the rest of the pattern first and takes one more character only when that
// fails.
const char* LuaPattern::MinExpand(const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* end = Match(s, ep + 1)) return end;
        if (!SingleMatch(s, p, ep)) return nullptr;
        ++s;
    }
}

const char* LuaPattern::StartCapture(const char* s, const char* p, std::ptrdiff_t what) {
    if (level_ >= kMaxCaptures) Fail("too many captures");
    captures_[level_] = {s, what};
    ++level_;
    const char* end = Match(s, p);
    // The slot is released on failure, so another alternative reuses the same capture number.
    if (!end) --level_;
    return end;
}

// Closes the innermost capture still open: in ((a)b) the first ')' closes index 1 and the second
// index 0. Position captures are never unfinished, so the search passes over them.
const char* LuaPattern::EndCapture(const char* s, const char* p) {
    int open = level_ - 1;
    while (open >= 0 && captures_[open].length != kUnfinished) --open;
    if (open < 0) Fail("invalid pattern capture");
    captures_[open].length = s - captures_[open].start;
    const char* end = Match(s, p);
    // Opened again, because backtracking may reach another ')' position with a different length.
    if (!end) captures_[open].length = kUnfinished;
    return end;
}

const char* LuaPattern::MatchCapture(const char* s, int index) {
    index -= '1';
    if (index < 0 || index >= level_ || captures_[index].length == kUnfinished)
        Fail("invalid capture index %%%d", index + 1);
    // A position capture has a negative length and compares as an empty text.
    const std::size_t length = static_cast<std::size_t>(captures_[index].length < 0 ? 0 : captures_[index].length);
    // The comparison is charged by size: 1600 bytes cost 100 steps, which the next Step checks
    // against the budget.
    used_ += length / 16;
    if (static_cast<std::size_t>(subjectEnd_ - s) >= length && std::memcmp(captures_[index].start, s, length) == 0)
        return s + length;
    return nullptr;
}

const char* LuaPattern::MatchBalance(const char* s, const char* p) {
    if (p + 1 >= patternEnd_) Fail("malformed pattern (missing arguments to '%%b')");
    if (s >= subjectEnd_ || *s != *p) return nullptr;
    const char open = *p, close = *(p + 1);
    int depth = 1;
    while (++s < subjectEnd_) {
        Step();
        // The closing character is tested first, so when both delimiters are the same the next
        // occurrence ends the match instead of nesting.
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// Plain items advance in the loop and cost no depth; only captures and quantifiers recurse. A '^'
// met here is an ordinary character, so an anchor must be skipped before `p` is passed in.
const char* LuaPattern::Match(const char* s, const char* p) {
    if (++depth_ > kMaxDepth) Fail("pattern too complex");
    // Restores the depth on every return and also when an exception passes.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    for (;;) {
        Step();
        if (p == patternEnd_) return s;
        switch (*p) {
            case '(':
                if (p + 1 < patternEnd_ && *(p + 1) == ')') return StartCapture(s, p + 2, kPosition);
                return StartCapture(s, p + 1, kUnfinished);
            case ')': return EndCapture(s, p + 1);
            case '$':
                // Only a '$' at the very end is an anchor; elsewhere it falls through to a literal
                // comparison.
                if (p + 1 == patternEnd_) return s == subjectEnd_ ? s : nullptr;
                break;
            case kEscape:
                if (p + 1 < patternEnd_ && *(p + 1) == 'b') {
                    s = MatchBalance(s, p + 2);
                    if (!s) return nullptr;
                    p += 4;
                    continue;
                }
                if (p + 1 < patternEnd_ && *(p + 1) == 'f') {
                    p += 2;
                    if (p == patternEnd_ || *p != '[') Fail("missing '[' after '%%f' in pattern");
                    const char* ep = ClassEnd(p);
                    // Both edges of the subject count as a zero byte, so %f[%w] can succeed at the
                    // first character. The frontier consumes nothing: only p advances.
                    const int previous = s == subjectBegin_ ? 0 : Byte(*(s - 1));
                    const int current = s < subjectEnd_ ? Byte(*s) : 0;
                    if (MatchSet(previous, p, ep - 1) || !MatchSet(current, p, ep - 1)) return nullptr;
                    p = ep;
                    continue;
                }
                if (p + 1 < patternEnd_ && std::isdigit(Byte(*(p + 1)))) {
                    s = MatchCapture(s, Byte(*(p + 1)));
                    if (!s) return nullptr;
                    p += 2;
                    continue;
                }
                break;
            default: break;
        }
        const char* ep = ClassEnd(p);
        const char quantifier = ep < patternEnd_ ? *ep : '\0';
        if (!SingleMatch(s, p, ep)) {
            // These three accept zero repetitions, so the item is skipped; without a quantifier or
            // with '+' the attempt fails.
            if (quantifier == '*' || quantifier == '?' || quantifier == '-') {
                p = ep + 1;
                continue;
            }
            return nullptr;
        }
        switch (quantifier) {
            case '?':
                if (const char* end = Match(s + 1, ep + 1)) return end;
                p = ep + 1;
                continue;
            // One character is already matched, so the expansion starts after it and may add none.
            case '+': return MaxExpand(s + 1, p, ep);
            case '*': return MaxExpand(s, p, ep);
            case '-': return MinExpand(s, p, ep);
            default:
                ++s;
                p = ep;
                continue;
        }
    }
}

}  // namespace cid
