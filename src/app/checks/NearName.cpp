/*
 * Finds, among known names, one that equals a given name once case and blanks at the ends are
 * ignored, and words it as a hint to append to a message.
 */
#include "app/checks/NearName.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace cid {
namespace {

std::string_view Trimmed(std::string_view s) {
    // The cast matters for bytes above 127, as in UTF-8 accents: passing a negative char to
    // isspace is undefined.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool NearName::Near(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    b = Trimmed(b);
    // Given both ends of both ranges, std::equal returns false for different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string NearName::Hint(std::string_view name, const std::vector<std::string>& known, std::string_view lead,
                           char quote) {
    for (const std::string& k : known)
        if (k != name && Near(name, k)) return fmt::format(" ({} {}{}{})", lead, quote, k, quote);
    return {};
}

}  // namespace cid
