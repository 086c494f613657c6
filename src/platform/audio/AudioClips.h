#pragma once
// The game's sounds and their lengths. Content declares them; the desktop front end
// makes a sound file of each name. An undeclared clip lasts kDefaultLength seconds.

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace cid {

class AudioClips {
public:
    static constexpr float kDefaultLength = 1;

    // A length of zero or less is taken as the default.
    static void Declare(std::string_view name, float length);
    static bool Has(std::string_view name);
    static AudioClip Get(std::string_view name);
};

}  // namespace cid
