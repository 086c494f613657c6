/*
 * Turns floats into text, reads floats, integers and booleans back, and checks or repairs UTF-8
 * for XML. The two number parsers take the same path: trim blanks, drop a leading plus, pass the
 * rest to from_chars and insist that it used up the whole text. A parser assigns its target only
 * on success, so a failed read leaves the old value. IsValid and MakeValid judge characters with
 * the same decoder and the same XML filter, which is why repaired text passes the check.
 */
#include "platform/xml/XmlText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cid {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Folds only ASCII letters of `text`; `lower` must already be in lower case or nothing with a
// capital in it can match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// A leading '+' is accepted as the number readers of other programs do; from_chars
// takes only '-'. Returns false for a sign that is not followed by a digit-like text.
bool DropPlus(std::string_view& text) {
    if (text.empty() || text.front() != '+') return true;
    text.remove_prefix(1);
    // Without this check "+-5" would lose its plus and then be read as -5.
    return !text.empty() && text.front() != '-' && text.front() != '+';
}

struct Decoded {
    char32_t code;
    std::size_t length;  // bytes consumed; a bad sequence consumes its longest valid prefix
    bool ok;
};

// UTF-8 decoding as the Unicode standard's well-formed byte sequences table describes,
// which rules out overlong forms, surrogates and values past U+10FFFF.
Decoded DecodeOne(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t need;
    // These bounds apply to the first continuation byte only, where the lead byte may narrow them:
    // E0 80 80 is refused as overlong because 80 is below A0, and ED A0 80 as a surrogate because
    // A0 is above 9F.
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t code;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        code = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        code = b0 & 0x0Fu;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        code = b0 & 0x07u;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {0, 1, false};
    }
    std::size_t k = 1;
    for (; k <= need; ++k) {
        // The length returned for a cut-off or broken sequence is at least 1, so callers that
        // advance by it cannot loop forever.
        if (i + k >= s.size()) return {0, k, false};
        const unsigned char b = byte(i + k);
        if (b < lo || b > hi) return {0, k, false};
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // U+20AC.
        code = (code << 6) | (b & 0x3Fu);
    }
    return {code, k, true};
}

bool AllowedInXml(char32_t c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

XmlText::FloatChars XmlText::FormatFloat(float value) {
    FloatChars out;
    std::string_view text;
    if (std::isnan(value)) {
        text = "NaN";
    } else if (std::isinf(value)) {
        text = value > 0 ? "INF" : "-INF";
    } else {
        char* const first = out.chars.data();
        // The last byte is kept out of reach of to_chars; the array starts zeroed, so CStr() is
        // terminated without writing a zero.
        const auto result = std::to_chars(first, first + out.chars.size() - 1, value);
        out.size = static_cast<std::size_t>(result.ptr - first);
        for (std::size_t i = 0; i < out.size; ++i)
            if (out.chars[i] == 'e') out.chars[i] = 'E';
        return out;
    }
    text.copy(out.chars.data(), text.size());
    out.size = text.size();
    return out;
}

bool XmlText::ParseFloat(std::string_view text, float& value, std::string_view& problem) {
    // Set before anything is parsed and left set on success, so only the return value tells
    // whether reading worked.
    problem = "is not a number";
    std::string_view t = Trim(text);
    if (!DropPlus(t)) return false;
    const bool negative = !t.empty() && t.front() == '-';
    // The sign is split off just for the checks below; from_chars gets `t` with its minus. A
    // second sign, as in "--5", ends up at the front of the magnitude and is refused.
    const std::string_view magnitude = negative ? t.substr(1) : t;
    if (EqualsIgnoringCase(magnitude, "inf") || EqualsIgnoringCase(magnitude, "infinity")) {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (EqualsIgnoringCase(magnitude, "nan")) {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Anything else from_chars would take as infinity or NaN ("nan(7)") is refused.
    if (magnitude.empty() || !((magnitude.front() >= '0' && magnitude.front() <= '9') || magnitude.front() == '.'))
        return false;
    float parsed = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        problem = "is out of range";
        return false;
    }
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 with the
    // pointer short of the end and is refused here.
    if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return false;
    value = parsed;
    return true;
}

// Decimal only: "2147483648" is out of range, while "1.5" stops at the dot and is not a number.
bool XmlText::ParseInt32(std::string_view text, std::int32_t& value, std::string_view& problem) {
    problem = "is not a number";
    std::string_view t = Trim(text);
    if (!DropPlus(t) || t.empty()) return false;
    std::int32_t parsed = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed, 10);
    if (result.ec == std::errc::result_out_of_range) {
        problem = "is out of range";
        return false;
    }
    if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return false;
    value = parsed;
    return true;
}

bool XmlText::ParseBool(std::string_view text, bool& value, std::string_view& problem) {
    const std::string_view t = Trim(text);
    if (t == "true" || t == "1") {
        value = true;
        return true;
    }
    if (t == "false" || t == "0") {
        value = false;
        return true;
    }
    problem = "is not a boolean (true or false)";
    return false;
}

bool XmlText::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Plain ASCII skips the decoder; tabs, line breaks and other control characters fall
        // through to it and are sorted out by AllowedInXml.
        if (static_cast<unsigned char>(text[i]) >= 0x20 && static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded d = DecodeOne(text, i);
        if (!d.ok || !AllowedInXml(d.code)) return false;
        i += d.length;
    }
    return true;
}

std::string XmlText::MakeValid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeOne(text, i);
        if (d.ok && AllowedInXml(d.code))
            out.append(text.substr(i, d.length));
        else
            out.append(kReplacement);
        // A bad sequence gives one replacement for its whole consumed prefix, and decoding resumes
        // at the byte that broke it: 61 FF 62 becomes 61 EF BF BD 62, so the result can outgrow
        // the reserved size.
        i += d.length;
    }
    return out;
}

std::string_view XmlText::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace cid
