/*
 * Breaks spoken text into captions of limited length and shares the speaking time among them.
 * Split passes text that is too long to Cut, which takes one piece off the front and hands the
 * rest back to Split.
 */
#include "app/videos/Subtitles.h"

#include <algorithm>

namespace cid {
namespace {

// Counts characters rather than bytes: "ção" is 5 bytes but 3 letters.
std::size_t Letters(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8: continuation bytes are not letters
    }));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Cuts after the last of `marks` that leaves a first part within the limit.
void Cut(std::string_view s, std::string_view marks, std::vector<std::string>& out);

void Split(std::string_view s, std::vector<std::string>& out) {
    s = Trim(s);
    if (s.empty()) return;
    if (Letters(s) <= Subtitles::kMaxLetters) {
        out.emplace_back(s);
        return;
    }
    Cut(s, ".!?;:", out);
}

void Cut(std::string_view s, std::string_view marks, std::vector<std::string>& out) {
    // Sentence marks come first, then commas, then spaces. A sentence mark that fits wins even
    // where a later comma would fill the caption better.
    for (std::string_view set : {marks, std::string_view(","), std::string_view(" ")}) {
        std::size_t best = std::string_view::npos;
        // Stops before the last character, so a cut always leaves something for the next piece.
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (set.find(s[i]) != std::string_view::npos && i > 0 && Letters(s.substr(0, i + 1)) <= Subtitles::kMaxLetters)
                best = i;
        if (best == std::string_view::npos) continue;
        out.emplace_back(Trim(s.substr(0, best + 1)));
        // The rest is shorter by at least two bytes each time, so the recursion ends.
        Split(s.substr(best + 1), out);
        return;
    }
    // One word longer than a caption: shown whole.
    out.emplace_back(s);
}

}  // namespace

std::vector<Caption> Subtitles::Make(std::string_view say, double start, double seconds) {
    std::vector<std::string> parts;
    Split(say, parts);
    // Counted from the trimmed pieces, so spaces dropped at the cuts take no time.
    std::size_t total = 0;
    for (const std::string& p : parts) total += Letters(p);
    std::vector<Caption> out;
    double at = start;
    for (const std::string& p : parts) {
        // Pieces of 10 and 20 letters over 6 seconds get 2 and 4; starting at 5, they run 5 to 7
        // and 7 to 11. Empty text gives no captions.
        const double share = total ? seconds * static_cast<double>(Letters(p)) / static_cast<double>(total) : 0.0;
        out.push_back({at, at + share, p});
        at += share;
    }
    return out;
}

}  // namespace cid
