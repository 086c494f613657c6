#pragma once
// A dialogue variable or field value: a number, a boolean or a text. Values keep the kind
// they were last given (as in Lua); reading one as another kind converts it.

#include <string>
#include <string_view>
#include <variant>

namespace cid {

enum class ValueKind { Number, Boolean, Text };

class DialogueValue {
public:
    DialogueValue() = default;
    DialogueValue(double number) : value_(number) {}
    DialogueValue(int number) : value_(static_cast<double>(number)) {}
    DialogueValue(bool boolean) : value_(boolean) {}
    DialogueValue(std::string text) : value_(std::move(text)) {}
    DialogueValue(std::string_view text) : value_(std::string(text)) {}
    DialogueValue(const char* text) : value_(std::string(text)) {}

    ValueKind Kind() const { return static_cast<ValueKind>(value_.index()); }

    // Text "true" (any case) or "1" reads as true; a non-zero number reads as true.
    bool AsBool() const;
    // A boolean reads as 1 or 0; a text that is not a number reads as 0.
    double AsNumber() const;
    // Integral numbers are written without a fraction ("5", not "5.0").
    std::string AsText() const;
    // The stored text; empty unless the kind is Text.
    const std::string& Text() const;

    bool operator==(const DialogueValue&) const = default;

private:
    std::variant<double, bool, std::string> value_ = 0.0;
};

const char* ToString(ValueKind kind);

// Numbers in their shortest round-trip form, integral ones without a fraction.
std::string FormatDialogueNumber(double number);

}  // namespace cid
