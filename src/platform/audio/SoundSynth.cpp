/*
 * Renders notes sample by sample into one growing buffer, adding where they overlap, and scales
 * the sum once at the end. Notes may be added in any time order, but the noise goes on from one
 * note to the next, so the order of noise notes changes the samples.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cid {
namespace {

constexpr float kAttack = 0.004f;   // seconds: no click at a note's start
constexpr float kRelease = 0.008f;  // nor at its end
constexpr float kPeak = 0.9f;

}  // namespace

SoundSynth& SoundSynth::Add(const Note& n) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, n.start) * kSampleRate);
    const auto count = static_cast<std::size_t>(std::max(0.0f, n.duration) * kSampleRate);
    if (mix_.size() < first + count) mix_.resize(first + count, 0.0f);
    const float dt = 1.0f / kSampleRate;
    // A frequency of 0 or less at either end means no glide: the note stays at its starting one.
    const float ratio = n.from > 0 && n.to > 0 ? n.to / n.from : 1.0f;
    const float smoothing = n.lowPass > 0 ? 1.0f - std::exp(-2 * std::numbers::pi_v<float> * n.lowPass * dt) : 1.0f;
    float phase = 0, filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        // Halfway through a glide from 280 to 720 Hz the frequency is about 449 Hz, not 500.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // An even glide to the ear: the frequency moves by a constant ratio per second.
        const float frequency = ratio == 1.0f ? n.from : n.from * std::pow(ratio, along);
        phase += frequency * dt;
        phase -= std::floor(phase);
        float v = 0;
        switch (n.wave) {
            case Wave::Sine: v = std::sin(2 * std::numbers::pi_v<float> * phase); break;
            case Wave::Square: v = phase < 0.5f ? 1.0f : -1.0f; break;
            case Wave::Triangle: v = 4 * std::abs(phase - 0.5f) - 1; break;
            case Wave::Noise:
                noise_ ^= noise_ << 13;
                noise_ ^= noise_ >> 17;
                noise_ ^= noise_ << 5;
                v = static_cast<float>(noise_) / 2147483648.0f - 1.0f;
                break;
        }
        filtered += (v - filtered) * smoothing;
        const float left = n.duration - t;
        // The smallest of the three wins, so a note shorter than 12 ms never reaches full level.
        const float envelope = std::min({1.0f, t / kAttack, left / kRelease}) * std::exp(-n.decay * t);
        mix_[first + i] += filtered * envelope * n.volume;
    }
    return *this;
}

std::vector<float> SoundSynth::Take() {
    float peak = 0;
    for (float v : mix_) peak = std::max(peak, std::abs(v));
    // Only ever scales down: a sum peaking at 1.8 is halved, a quiet one is left as it is.
    if (peak > kPeak)
        for (float& v : mix_) v *= kPeak / peak;
    std::vector<float> out = std::move(mix_);
    mix_.clear();
    return out;
}

}  // namespace cid
