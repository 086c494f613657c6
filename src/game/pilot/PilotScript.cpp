/*
 * Turns the text of a step script into PilotStep values and decides whether a text is such a
 * script at all. Parse has InputScript::ReadLines split the source and passes the words of a line
 * to ReadStep, which takes off a trailing timeout and then picks a reader by the first word. The
 * readers share one convention: they fill the step they are given and return "" when the line is
 * good, or else a message. They may leave a step half filled on an error, which does no harm
 * because Parse stores a step only after an empty message.
 */
#include "game/pilot/PilotScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace cid {
namespace {

using Kind = PilotStep::Kind;
using Words = std::vector<std::string>;

// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "2s" leaves p short of the end and fails. It also reads "inf" and "nan", which isfinite refuses.
// `out` may have been written even when the result is false.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// "2.5" fails because reading stops at the point, and a number too large for an int fails through
// `ec`.
bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool IsState(const std::string& s) {
    return s == "unassigned" || s == "active" || s == "success" || s == "failure";
}

// Takes a trailing "OPTION NUMBER" pair off `w` into `out`; an error message or "".
std::string TakeOption(Words& w, const char* option, float& out) {
    // Three words are the least that can hold a command and a pair. The pair is looked for at the
    // very end, so the order of options matters: ReadStep takes "timeout" first and "near" second,
    // which makes "walk Tia near 5 timeout 20" good, while "walk Tia timeout 20 near 5" keeps its
    // timeout words and is refused by the word count.
    if (w.size() < 3 || w[w.size() - 2] != option) return "";
    if (!ToFloat(w.back(), out) || out <= 0)
        return fmt::format("'{}' takes a number of {} above 0, not '{}'", option,
                           std::string_view(option) == "timeout" ? "seconds" : "units", w.back());
    w.resize(w.size() - 2);
    return "";
}

// The words after "wait" or "expect" that name a quest, its entry and a state.
std::string ReadQuest(const Words& w, std::size_t at, PilotStep& s) {
    const std::string usage = fmt::format("'{} quest' takes a title, optionally 'entry N', and a state", w[0]);
    // `at` is the index of the title. With `at` 2, "wait quest Title active" has 4 words and
    // leaves `number` at 0, the quest itself; "wait quest Title entry 2 success" has 6 and sets it
    // to 2. That is why an entry below 1 is refused.
    if (w.size() == at + 2) {
        s.target = w[at];
        s.value = w[at + 1];
    } else if (w.size() == at + 4 && w[at + 1] == "entry") {
        s.target = w[at];
        if (!ToInt(w[at + 2], s.number) || s.number < 1)
            return fmt::format("entry '{}' is not a whole number from 1", w[at + 2]);
        s.value = w[at + 3];
    } else {
        return usage;
    }
    // Checked while reading, so a misspelt state is reported with its line instead of becoming a
    // wait that can never be met.
    if (!IsState(s.value))
        return fmt::format("unknown state '{}' (unassigned, active, success, failure)", s.value);
    return "";
}

std::string ReadWait(const Words& w, PilotStep& s) {
    if (w.size() == 2) {
        const std::string& n = w[1];
        float seconds = 0;
        // The size test keeps a lone "s" from being read as a number. A value that fails here,
        // such as "0s", goes on to the usage message at the end.
        if (n.size() > 1 && n.back() == 's' && ToFloat(n.substr(0, n.size() - 1), seconds) && seconds > 0) {
            s.kind = Kind::WaitFrames;
            // Seconds become frames at 60 a second, rounded up so that a short wait still lasts a
            // frame: "2s" gives 120 and "0.01s" gives 1. The small amount taken off first stops a
            // float product just above a whole number, such as 6.0000005, from costing an extra
            // frame.
            s.number = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
            return "";
        }
        if (ToInt(n, s.number) && s.number > 0) {
            s.kind = Kind::WaitFrames;
            return "";
        }
    }
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "scene" && w.size() == 3) {
        s.kind = Kind::WaitScene;
        s.target = w[2];
        return "";
    }
    if (what == "object" && (w.size() == 3 || (w.size() == 4 && w[3] == "gone"))) {
        s.kind = Kind::WaitObject;
        s.target = w[2];
        s.value = w.size() == 4 ? w[3] : "";
        return "";
    }
    if (what == "variable" && w.size() == 4) {
        s.kind = Kind::WaitVariable;
        s.target = w[2];
        s.value = w[3];
        return "";
    }
    if (what == "quest") {
        s.kind = Kind::WaitQuest;
        return ReadQuest(w, 2, s);
    }
    return "'wait' takes a number of frames (30), of seconds (2s), or 'scene NAME', 'object NAME [gone]', "
           "'variable NAME VALUE', 'quest TITLE [entry N] STATE'";
}

std::string ReadExpect(const Words& w, PilotStep& s) {
    const std::string what = w.size() > 1 ? w[1] : "";
    // The words "quest", "variable" and "save" are tried before the general forms below, so a dump
    // part with one of these names reaches those forms only when its word count does not fit here:
    // "expect save kept" has three words and does, while anything starting "expect quest" never
    // does.
    if (what == "quest") {
        s.kind = Kind::ExpectQuest;
        return ReadQuest(w, 2, s);
    }
    if (what == "variable" && w.size() == 4) {
        s.kind = Kind::ExpectVariable;
        s.target = w[2];
        s.value = w[3];
        return "";
    }
    if (what == "save" && w.size() >= 4) {
        if (!ToInt(w[2], s.number) || s.number < 0)
            return fmt::format("save slot '{}' is not a whole number from 0", w[2]);
        // "none" needs exactly four words and "has" exactly five, so "expect save 0 has" without a
        // text ends at the message below and not in the general four-word form.
        if (w.size() == 4 && w[3] == "none") {
            s.kind = Kind::ExpectNoSave;
            return "";
        }
        if (w.size() == 5 && w[3] == "has") {
            s.kind = Kind::ExpectSave;
            s.value = w[4];
            return s.value.empty() ? "'expect save N has' needs a text" : "";
        }
        return "'expect save' takes a slot and 'has TEXT' or 'none'";
    }
    if (w.size() == 3 && w[2] == "kept") {
        s.kind = Kind::ExpectKept;
        s.target = w[1];
        return "";
    }
    // The general form: "expect player money 15" gives target "player", key "money" and value
    // "15". The value stays text here.
    if (w.size() == 4) {
        s.kind = Kind::Expect;
        s.target = w[1];
        s.key = w[2];
        s.value = w[3];
        return "";
    }
    return "'expect' takes 'quest TITLE [entry N] STATE', 'variable NAME VALUE', 'save N has TEXT', "
           "'save N none', a part of the dump's state with 'kept', or a part, a key and a value (expect player "
           "money 15)";
}

// The recorded script is read and parsed along with the script that plays it, so a missing or
// faulty file is reported before any step runs. An absolute `file` replaces `folder`, as the path
// operator defines.
std::string ReadRecorded(const std::string& file, const std::filesystem::path& folder, PilotStep& s) {
    const std::filesystem::path path = folder / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return fmt::format("the recorded script '{}' cannot be read", path.string());
    std::ostringstream text;
    text << in.rdbuf();
    InputScript recorded;
    // The recording's problems are collected apart from the caller's list. The caller gets a
    // single message for the `play` line, which quotes the first of them.
    std::vector<ContentProblem> errors;
    if (!recorded.Parse(text.str(), path.string(), errors))
        return fmt::format("the recorded script has errors, the first at {}:{}: {}", errors[0].file,
                           errors[0].line, errors[0].message);
    s.kind = Kind::PlayRecorded;
    s.target = path.string();
    s.recorded = std::move(recorded);
    return "";
}

// Needs at least one word in `w`, and shortens `w` as it takes options off.
std::string ReadStep(Words& w, const std::filesystem::path& folder, PilotStep& s) {
    if (std::string m = TakeOption(w, "timeout", s.timeout); !m.empty()) return m;
    const std::string& command = w[0];
    // Counted after the timeout is gone but before "near" is taken, which is why `walk` tests
    // w.size() again instead of using this.
    const std::size_t args = w.size() - 1;
    if (command == "walk") {
        if (std::string m = TakeOption(w, "near", s.distance); !m.empty()) return m;
        if (w.size() != 2) return "'walk' takes an object name: walk NAME [near UNITS] [timeout SECONDS]";
        s.kind = Kind::Walk;
        s.target = w[1];
        return "";
    }
    if (command == "tap" || command == "choose" || command == "type") {
        if (args != 1 || w[1].empty()) return fmt::format("'{}' takes one text (quoted if it has spaces)", command);
        s.kind = command == "tap" ? Kind::Tap : command == "choose" ? Kind::Choose : Kind::Type;
        s.target = w[1];
        return "";
    }
    if (command == "continue") {
        s.kind = Kind::Continue;
        return args == 0 ? "" : "'continue' takes nothing but a timeout";
    }
    if (command == "quit") {
        s.kind = Kind::Quit;
        return args == 0 ? "" : "'quit' takes nothing";
    }
    if (command == "keep") {
        s.kind = Kind::Keep;
        if (args < 1) return "'keep' takes a part of the dump's state and, if not all of it, its keys: keep player score";
        s.target = w[1];
        // No words after the part leave `keys` empty, which stands for all keys; "keep player
        // score" keeps just "score".
        s.keys.assign(w.begin() + 2, w.end());
        return "";
    }
    if (command == "wait") return ReadWait(w, s);
    if (command == "expect") return ReadExpect(w, s);
    if (command == "play") {
        // Tested before the file form, so these two words are never taken as the names of recorded
        // scripts.
        if (args == 1 && (w[1] == "win" || w[1] == "lose")) {
            s.kind = Kind::Play;
            s.lose = w[1] == "lose";
            return "";
        }
        if (args == 1) return ReadRecorded(w[1], folder, s);
        return "'play' takes 'win', 'lose' or a recorded script's file";
    }
    // Any other first word is tried as a command of the frame-stamped format.
    s.kind = Kind::Raw;
    const std::string m = InputScript::ReadCommand(w, s.raw);
    // rfind from position 0 is a prefix test. That one message is replaced by a list that includes
    // the step commands; other messages, such as those about wrong arguments, pass through
    // unchanged.
    if (m.rfind("unknown command", 0) == 0)
        return fmt::format("unknown command '{}' (walk, tap, choose, continue, type, wait, expect, keep, play, quit, or a "
                           "frame-stamped script's touch, joystick, click, axis, key, text)",
                           command);
    return m;
}

// Looks at the first character that is not blank, so "30 tap" counts and "-5 tap" does not.
bool StartsWithNumber(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t\r");
    return at != std::string_view::npos && line[at] >= '0' && line[at] <= '9';
}

}  // namespace

// The first line that is neither blank nor a comment decides, and the rest is not looked at. A
// source without such a line is not a step script.
bool PilotScript::IsStepScript(std::string_view source) {
    std::size_t begin = 0;
    while (begin < source.size()) {
        std::size_t end = source.find('\n', begin);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = source.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t at = line.find_first_not_of(" \t\r");
        if (at == std::string_view::npos || line[at] == '#') continue;
        return !StartsWithNumber(line);
    }
    return false;
}

bool PilotScript::Parse(std::string_view source, std::string_view name, const std::filesystem::path& folder,
                        std::vector<ContentProblem>& errors) {
    name_ = std::string(name);
    // The list may already hold problems from elsewhere, so success means that it has not grown,
    // not that it is empty.
    const std::size_t errorsBefore = errors.size();
    InputScript::ReadLines(source, name, errors, [&](int lineNumber, std::string_view line, Words& words) {
        if (StartsWithNumber(line))
            return std::string("a script of steps has no frame numbers: each step starts when the one before is done");
        PilotStep step;
        step.line = lineNumber;
        // The raw event carries its own line number, set here because ReadStep does not set it.
        step.raw.line = lineNumber;
        if (std::string m = ReadStep(words, folder, step); !m.empty()) return m;
        steps_.push_back(std::move(step));
        return std::string();
    });
    return errors.size() == errorsBefore;
}

}  // namespace cid
