/*
 * Reads a stored number, boolean or text as any of the three kinds, and writes numbers as text.
 * Each conversion switches on the kind held and gives a default, not an error, when a text does
 * not fit.
 */
#include "platform/dialogue/DialogueValue.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace cid {

bool DialogueValue::AsBool() const {
    switch (Kind()) {
        case ValueKind::Number: return std::get<double>(value_) != 0.0;
        case ValueKind::Boolean: return std::get<bool>(value_);
        case ValueKind::Text: {
            const std::string& t = std::get<std::string>(value_);
            if (t == "1") return true;
            // Only four-letter texts go on, so the loop stays in range. Setting bit 0x20 lowers an
            // ASCII capital, so "TRUE" matches; spaces are not trimmed, so " true" is false.
            if (t.size() != 4) return false;
            static constexpr std::string_view kTrue = "true";
            for (std::size_t i = 0; i < 4; ++i)
                if ((t[i] | 0x20) != kTrue[i]) return false;
            return true;
        }
    }
    return false;
}

double DialogueValue::AsNumber() const {
    switch (Kind()) {
        case ValueKind::Number: return std::get<double>(value_);
        case ValueKind::Boolean: return std::get<bool>(value_) ? 1.0 : 0.0;
        case ValueKind::Text: {
            std::string_view t = std::get<std::string>(value_);
            while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
            double result = 0.0;
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), result);
            // The whole trimmed text must be a number: " 12 " gives 12, while "12a" and an
            // out-of-range "1e999" give 0.
            return ec == std::errc() && end == t.data() + t.size() ? result : 0.0;
        }
    }
    return 0.0;
}

std::string DialogueValue::AsText() const {
    switch (Kind()) {
        case ValueKind::Number: return FormatDialogueNumber(std::get<double>(value_));
        case ValueKind::Boolean: return std::get<bool>(value_) ? "true" : "false";
        case ValueKind::Text: return std::get<std::string>(value_);
    }
    return {};
}

const std::string& DialogueValue::Text() const {
    // Static, so the reference returned stays valid after the call.
    static const std::string kEmpty;
    const std::string* text = std::get_if<std::string>(&value_);
    return text ? *text : kEmpty;
}

const char* ToString(ValueKind kind) {
    switch (kind) {
        case ValueKind::Number: return "number";
        case ValueKind::Boolean: return "boolean";
        case ValueKind::Text: return "text";
    }
    return "?";
}

std::string FormatDialogueNumber(double number) {
    // The finite and size tests come first because the cast to long long is undefined for values
    // it cannot hold. 5.0 gives "5", 2.5 gives "2.5".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return fmt::format("{}", static_cast<long long>(number));
    return fmt::format("{}", number);
}

}  // namespace cid
