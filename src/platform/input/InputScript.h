#pragma once
// A frame-stamped list of what the player does, for the headless runner and demos.
// One event per line: the frame number (the world's frame count, 1 for the first
// frame), a command and its arguments; '#' starts a comment; names with spaces are
// written in double quotes (with \" \\ \n \b escapes). The format is described with
// an example in docs/input.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/ContentProblem.h"
#include "platform/input/Touch.h"

namespace cid {

struct InputScriptEvent {
    enum class Kind { Touch, Joystick, JoystickRelease, Click, Axis, KeyDown, KeyUp, Text, FocusLost };
    std::uint64_t frame = 0;
    Kind kind = Kind::Touch;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 value{0.0f};  // touch position, joystick values, axis value in x
    std::string text;       // element name, axis name, key, typed text
    int line = 0;
};

class InputScript {
public:
    // Highest finger id a script may use; higher ids belong to interface clicks.
    static constexpr int kMaxFingerId = 999;

    // Reads `source`; every bad line adds a problem to `errors`, and the
    // script keeps only the good lines. True when there was no error.
    bool Parse(std::string_view source, std::string_view name, std::vector<ContentProblem>& errors);
    bool Load(const std::filesystem::path& file, std::vector<ContentProblem>& errors);

    // Splits a line into words and quoted strings, dropping a trailing comment; false
    // with `error` set on a bad quote or escape.
    static bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error);
    // Reads `source` line by line and hands each line that holds words to `read`
    // (its number, the line, its words); a bad quote, or the message `read` returns,
    // adds a problem at that line of `name`.
    using LineReader = std::function<std::string(int lineNumber, std::string_view line, std::vector<std::string>& words)>;
    static void ReadLines(std::string_view source, std::string_view name, std::vector<ContentProblem>& errors,
                          const LineReader& read);
    // Reads one command from `words` (the command and its arguments, no frame number)
    // into `e`; returns an error message, or "" when the command is good.
    static std::string ReadCommand(const std::vector<std::string>& words, InputScriptEvent& e);
    // Moves every event `frames` frames later, for a recorded script played from a
    // later start.
    void Delay(std::uint64_t frames);

    // In frame order (lines of the same frame in file order).
    const std::vector<InputScriptEvent>& events() const { return events_; }
    std::uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace cid
