#pragma once
// Reading numbers, booleans and descriptions out of YAML nodes, shared by the codecs.
// Numbers are read by hand: yaml-cpp's conversions accept trailing text and wrap
// out-of-range integers.

#include <optional>
#include <string>
#include <string_view>

namespace YAML {
class Node;
}

namespace cid::yaml_scalars {

// A decimal whole number filling the whole text ("+" allowed).
std::optional<long long> ReadInteger(std::string_view text);
// A decimal number, or YAML's .inf / -.inf / .nan (which callers reject as not finite).
std::optional<double> ReadNumber(std::string_view text);
// YAML's core booleans: true / True / TRUE / false / False / FALSE.
std::optional<bool> ReadBool(std::string_view text);
// How a message shows what was found: "nothing", "a list", "a map" or the quoted text.
std::string Describe(const YAML::Node& node);
// A scalar written in quotes is text even when it looks like a number.
bool IsQuoted(const YAML::Node& node);

}  // namespace cid::yaml_scalars
