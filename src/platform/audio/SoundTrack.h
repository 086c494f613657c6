#pragma once
// A sound made while the game runs rather than by the sound bank: a video's sound
// track, decoded whole before it plays. Interleaved 16-bit samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cid {

struct SoundTrack {
    int rate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

}  // namespace cid
