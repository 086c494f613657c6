/*
 * Reads a text script of timed input into a list of events ordered by frame. Load passes a file's
 * text to Parse, which has ReadLines split it into lines and Tokenize split each line into words.
 * Parse takes the frame number off the front and ReadCommand turns the rest into an event. A bad
 * line is reported with its number and skipped, so one pass reports the problems of every line.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace cid {
namespace {

using Kind = InputScriptEvent::Kind;

}  // namespace

// Splits a line at blanks, with '#' starting a comment. Quotes keep blanks and '#' inside a word,
// so click "Play #1" gives two words, click and Play #1. Words are appended to out, and on failure
// those already read stay there, so the caller clears it for each line.
bool InputScript::Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = "a quoted name is not closed";
                    return false;
                }
                const char q = line[i++];
                if (q == '"') break;
                if (q != '\\') {
                    word.push_back(q);
                    continue;
                }
                if (i >= line.size()) {
                    error = "a quoted name ends with a lone backslash";
                    return false;
                }
                const char e = line[i++];
                switch (e) {
                    case '"':
                    case '\\': word.push_back(e); break;
                    case 'n': word.push_back('\n'); break;
                    case 'b': word.push_back('\b'); break;
                    default: error = fmt::format("unknown escape \\{} in a quoted name", e); return false;
                }
            }
            // Pushed even when empty, so "" counts as an argument; ReadCommand can then tell an
            // empty name from a missing one.
            out.push_back(std::move(word));
        } else {
            // A quote only opens a quoted word at the word's start; further in, it is an ordinary
            // character.
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
            out.emplace_back(line.substr(start, i - start));
        }
    }
    return true;
}

namespace {

// The whole word must be the number, so "1.5x" fails. from_chars also accepts "inf" and "nan",
// which the last test turns away.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Refuses trailing characters and values too large for the type. For an unsigned type a minus sign
// is refused too.
template <typename I>
bool ToInt(const std::string& s, I& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ToPhase(const std::string& s, TouchPhase& out) {
    if (s == "began")
        out = TouchPhase::Began;
    else if (s == "moved")
        out = TouchPhase::Moved;
    else if (s == "ended")
        out = TouchPhase::Ended;
    else if (s == "canceled" || s == "cancelled")
        out = TouchPhase::Canceled;
    else
        return false;
    return true;
}

}  // namespace

// Fills the event from a command and its arguments, and returns an empty string on success or the
// message to report. There must be at least one word, as the first is read unchecked. After a
// failure the event may be half filled, so the caller must drop it.
std::string InputScript::ReadCommand(const std::vector<std::string>& words, InputScriptEvent& e) {
    // The words as they stand in a frame-stamped line: w(1) is the command.
    auto w = [&words](std::size_t i) -> const std::string& { return words[i - 1]; };
    const std::string& command = w(1);
    const std::size_t args = words.size() - 1;
    // Returns an empty string when the argument count fits, which lets callers pass a non-empty
    // result straight on as their own error.
    auto expect = [&](std::size_t n, const char* usage) -> std::string {
        return args == n ? ""
                         : fmt::format("'{}' takes {}: {}", command,
                                       n == 1 ? "1 argument" : fmt::format("{} arguments", n), usage);
    };
    if (command == "touch") {
        e.kind = Kind::Touch;
        if (args < 2)
            return "'touch' needs a finger and a phase: touch FINGER began|moved|ended X Y, or touch FINGER canceled";
        if (!ToInt(w(2), e.fingerId) || e.fingerId < 0 || e.fingerId > InputScript::kMaxFingerId)
            return fmt::format("finger id '{}' is not a whole number from 0 to {}", w(2), InputScript::kMaxFingerId);
        if (!ToPhase(w(3), e.phase))
            return fmt::format("unknown touch phase '{}' (began, moved, ended, canceled)", w(3));
        // Decided before the position is read, since a canceled touch has none: "touch 0 canceled"
        // has two arguments, while "touch 0 began 10 20" has four.
        if (e.phase == TouchPhase::Canceled) return args == 2 ? "" : "'touch FINGER canceled' takes no position";
        if (args != 4) return "a touch needs a position: touch FINGER PHASE X Y";
        if (!ToFloat(w(4), e.value.x) || !ToFloat(w(5), e.value.y)) return "the touch position is not two numbers";
        return "";
    }
    if (command == "joystick") {
        // Tested ahead of the two-value form, which would reject the single word as a wrong count.
        if (args == 1 && w(2) == "release") {
            e.kind = Kind::JoystickRelease;
            return "";
        }
        e.kind = Kind::Joystick;
        if (args != 2) return "'joystick' takes two values (horizontal vertical, each -1..1) or 'release'";
        if (!ToFloat(w(2), e.value.x) || !ToFloat(w(3), e.value.y)) return "the joystick values are not two numbers";
        if (std::abs(e.value.x) > 1 || std::abs(e.value.y) > 1) return "joystick values must lie within -1..1";
        return "";
    }
    if (command == "click") {
        e.kind = Kind::Click;
        // The count is checked before w(2) is read, because w does no range check of its own.
        if (std::string m = expect(1, "click NAME"); !m.empty()) return m;
        e.text = w(2);
        return e.text.empty() ? "'click' needs an object name" : "";
    }
    if (command == "axis") {
        e.kind = Kind::Axis;
        if (std::string m = expect(2, "axis NAME VALUE"); !m.empty()) return m;
        e.text = w(2);
        return ToFloat(w(3), e.value.x) ? "" : fmt::format("axis value '{}' is not a number", w(3));
    }
    if (command == "key") {
        if (std::string m = expect(2, "key down|up NAME"); !m.empty()) return m;
        if (w(2) == "down")
            e.kind = Kind::KeyDown;
        else if (w(2) == "up")
            e.kind = Kind::KeyUp;
        else
            return fmt::format("'key' takes 'down' or 'up', not '{}'", w(2));
        e.text = w(3);
        return "";
    }
    if (command == "text") {
        e.kind = Kind::Text;
        if (std::string m = expect(1, "text \"TYPED\""); !m.empty()) return m;
        e.text = w(2);
        return "";
    }
    if (command == "focus") {
        e.kind = Kind::FocusLost;
        if (std::string m = expect(1, "focus lost"); !m.empty()) return m;
        return w(2) == "lost" ? "" : fmt::format("'focus' takes 'lost', not '{}'", w(2));
    }
    return fmt::format("unknown command '{}' (touch, joystick, click, axis, key, text, focus)", command);
}


// Calls read for each line that holds words, and records any message it returns under that line's
// number. Blank and comment lines are skipped but still counted, so numbers match the file.
void InputScript::ReadLines(std::string_view source, std::string_view name, std::vector<ContentProblem>& errors,
                            const LineReader& read) {
    std::vector<std::string> words;
    std::string error;
    int lineNumber = 0;
    std::size_t begin = 0;
    // The end itself is included, so a last line without a newline is read. Text ending in a
    // newline yields one more, empty line, which is skipped.
    while (begin <= source.size()) {
        std::size_t end = source.find('\n', begin);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = source.substr(begin, end - begin);
        begin = end + 1;
        ++lineNumber;
        words.clear();
        error.clear();
        if (!Tokenize(line, words, error)) {
            errors.push_back({std::string(name), lineNumber, error});
            continue;
        }
        if (words.empty()) continue;
        if (std::string m = read(lineNumber, line, words); !m.empty())
            errors.push_back({std::string(name), lineNumber, std::move(m)});
    }
}

// Adds to the events already held, so several sources can be merged. Lines that read well are kept
// even when others fail and the result is false.
bool InputScript::Parse(std::string_view source, std::string_view name, std::vector<ContentProblem>& errors) {
    const std::size_t errorsBefore = errors.size();
    ReadLines(source, name, errors, [this](int lineNumber, std::string_view, std::vector<std::string>& words) {
        InputScriptEvent e;
        e.line = lineNumber;
        if (!ToInt(words[0], e.frame) || e.frame == 0)
            return fmt::format("a line starts with its frame number (1 or more), not '{}'", words[0]);
        if (words.size() < 2) return std::string("a frame number needs a command after it");
        // ReadCommand expects the command as the first word, so the frame number is removed.
        words.erase(words.begin());
        if (std::string m = ReadCommand(words, e); !m.empty()) return m;
        events_.push_back(std::move(e));
        return std::string();
    });
    // Stable, so events of the same frame keep the order in which they were written, such as a
    // press before its release.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    // Compared with the count at the start, so problems the caller had already collected do not
    // make this parse fail.
    return errors.size() == errorsBefore;
}

// Shifts every event equally, so the list stays sorted: frames 1 and 5 delayed by 10 become 11 and
// 15.
void InputScript::Delay(std::uint64_t frames) {
    for (InputScriptEvent& e : events_) e.frame += frames;
}

bool InputScript::Load(const std::filesystem::path& file, std::vector<ContentProblem>& errors) {
    // Binary mode leaves carriage returns in the text; Tokenize treats them as blanks, so files
    // with Windows line ends read the same.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), 0, "cannot be read"});
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), errors);
}

}  // namespace cid
