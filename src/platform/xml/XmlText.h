#pragma once
// The text forms of values inside save files and settings: numbers, booleans and the
// characters XML 1.0 can carry.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cid {

class XmlText {
public:
    // Room for the longest float text ("-1.17549435E-38") plus a terminating zero.
    struct FloatChars {
        std::array<char, 32> chars{};
        std::size_t size = 0;
        std::string_view View() const { return {chars.data(), size}; }
        const char* CStr() const { return chars.data(); }
    };

    // "INF", "-INF", "NaN", otherwise the shortest text that reads back to the same
    // value, with an upper-case exponent of two or more digits ("1E-05", "1E+15").
    static FloatChars FormatFloat(float value);

    // On failure `problem` says why ("is not a number", "is out of range"...).
    // Blanks around the text are allowed; infinities and NaN are read in any case.
    static bool ParseFloat(std::string_view text, float& value, std::string_view& problem);
    static bool ParseInt32(std::string_view text, std::int32_t& value, std::string_view& problem);
    // "true", "false", "1" or "0".
    static bool ParseBool(std::string_view text, bool& value, std::string_view& problem);

    // True when `text` is valid UTF-8 made only of characters XML 1.0 allows.
    static bool IsValid(std::string_view text);
    // Replaces every invalid byte sequence and every character XML 1.0 cannot hold
    // (control characters other than tab, line feed and carriage return, U+FFFE, U+FFFF)
    // with U+FFFD, so whatever is written can be read again.
    static std::string MakeValid(std::string_view text);

    // Drops XML blanks (space, tab, line feed, carriage return) at both ends.
    static std::string_view Trim(std::string_view text);
};

}  // namespace cid
