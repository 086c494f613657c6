/*
 * Turns the text of YAML scalars into integers, numbers and booleans, and words nodes for
 * messages. The readers take a value only when it fills the whole text and return nullopt
 * otherwise, so a caller can tell "12 m" from 12. They look at text alone: whether a scalar was
 * quoted is a separate question, answered from the node by IsQuoted.
 */
#include "platform/content/YamlScalars.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace cid::yaml_scalars {

std::optional<long long> ReadInteger(std::string_view text) {
    // from_chars accepts a minus but no plus, so the plus is dropped here. Without the second test
    // "+-5" would then read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the range error because from_chars moves end past all the digits even when
    // they overflow: twenty nines give the largest long long, while twenty nines and an "x" are
    // refused.
    if (end != text.data() + text.size()) return std::nullopt;
    // A whole number too large for any field still reads as a number, to say so.
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (error != std::errc()) return std::nullopt;
    return value;
}

std::optional<double> ReadNumber(std::string_view text) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // These spellings are matched whole because ".inf" would pass the first-character test below,
    // yet from_chars cannot parse it.
    if (text == ".inf" || text == ".Inf" || text == ".INF" || text == "+.inf" || text == "+.Inf" || text == "+.INF")
        return kInf;
    if (text == "-.inf" || text == "-.Inf" || text == "-.INF") return -kInf;
    if (text == ".nan" || text == ".NaN" || text == ".NAN") return std::numeric_limits<double>::quiet_NaN();
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    // from_chars would take "inf" and "nan" too; YAML spells them differently.
    if (text.empty() || !(text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return text.starts_with('-') ? -kInf : kInf;
    if (error != std::errc()) return std::nullopt;
    return value;
}

std::optional<bool> ReadBool(std::string_view text) {
    if (text == "true" || text == "True" || text == "TRUE") return true;
    if (text == "false" || text == "False" || text == "FALSE") return false;
    return std::nullopt;
}

std::string Describe(const YAML::Node& node) {
    switch (node.Type()) {
        case YAML::NodeType::Sequence: return "a list";
        case YAML::NodeType::Map: return "a map";
        case YAML::NodeType::Scalar: {
            const std::string& s = node.Scalar();
            constexpr std::size_t kShown = 40;
            // The limit counts bytes: a text of 40 is shown whole, one of 41 loses its last byte
            // and gains the dots.
            return s.size() > kShown ? fmt::format("\"{}...\"", s.substr(0, kShown)) : fmt::format("\"{}\"", s);
        }
        // Null and undefined nodes both end here.
        default: return "nothing";
    }
}

// yaml-cpp gives a quoted scalar without an explicit tag the tag "!", and a plain one "?".
bool IsQuoted(const YAML::Node& node) { return node.IsScalar() && node.Tag() == "!"; }

}  // namespace cid::yaml_scalars
