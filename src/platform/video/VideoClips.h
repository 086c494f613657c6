#pragma once
// The game's videos and their lengths. An undeclared clip lasts kDefaultLength seconds.

#include <string_view>

namespace cid {

class VideoClips {
public:
    static constexpr float kDefaultLength = 10;

    // A length of zero or less is taken as the default.
    static void Declare(std::string_view name, float length);
    static float Length(std::string_view name);
};

}  // namespace cid
