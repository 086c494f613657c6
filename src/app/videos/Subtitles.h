#pragma once
// The subtitles of a narration: its text cut into captions short enough for two
// lines, at the ends of sentences first, then at commas, then between words; each
// shown for its share of the narration's time, by its number of letters.

#include <string>
#include <string_view>
#include <vector>

namespace cid {

struct Caption {
    double start = 0, end = 0;
    std::string text;
};

class Subtitles {
public:
    static constexpr std::size_t kMaxLetters = 90;

    static std::vector<Caption> Make(std::string_view say, double start, double seconds);
};

}  // namespace cid
