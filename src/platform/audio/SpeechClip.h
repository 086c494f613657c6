#pragma once
// A spoken line's sound: 16-bit mono samples at their own rate.

#include <cstdint>
#include <vector>

namespace cid {

struct SpeechClip {
    std::vector<std::int16_t> samples;
    int sampleRate = 22050;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace cid
