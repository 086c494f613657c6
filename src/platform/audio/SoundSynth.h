#pragma once
// A small sound maker: notes of simple waves (with a pitch glide, an attack and an
// exponential decay) mixed into one mono clip. Noise is seeded, so a clip comes out
// the same every time.

#include <cstdint>
#include <vector>

namespace cid {

enum class Wave { Sine, Square, Triangle, Noise };

struct Note {
    float start = 0;     // seconds into the clip
    float duration = 0.1f;
    float from = 440;    // Hz at the start, gliding to `to`
    float to = 440;
    Wave wave = Wave::Sine;
    float volume = 0.5f;
    float decay = 0;     // per second; 0 holds the level
    float lowPass = 0;   // Hz, noise only; 0 leaves it bright
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    SoundSynth& Add(const Note& note);
    // The mix, scaled down when it would clip; samples in -1..1.
    std::vector<float> Take();

private:
    std::vector<float> mix_;
    std::uint32_t noise_ = 0x2545F491u;
};

}  // namespace cid
