// The game's made sounds as a listener meets them: none clips, none starts or stops
// with a jump (a click), and the looped music meets itself at the seam in silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace cid::test {
namespace {

TEST(SoundBank, EveryClipStaysUnderFullScaleAndStartsAndEndsWithoutAClick) {
    for (const std::string_view name : SoundBank::Names()) {
        SCOPED_TRACE(std::string(name));
        const std::vector<float> clip = SoundBank::Make(name);
        ASSERT_GT(clip.size(), 100u);
        float peak = 0, jump = 0;
        for (const float v : clip) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, 0.9f + 1e-6f);
        EXPECT_GT(peak, 0.05f) << "heard at all";
        // The first and last half millisecond rise from and fall to silence: the
        // attack and the release, not a jump.
        const std::size_t edge = SoundSynth::kSampleRate / 2000;
        for (std::size_t i = 0; i < edge; ++i)
            jump = std::max({jump, std::abs(clip[i]), std::abs(clip[clip.size() - 1 - i])});
        EXPECT_LT(std::abs(clip.front()), 0.01f);
        EXPECT_LT(std::abs(clip.back()), 0.01f);
        EXPECT_LT(jump, 0.25f * peak);
    }
}

TEST(SoundBank, TheMusicLoopsRoundASilentSeamAtAnEvenLevel) {
    const std::vector<float> music = SoundBank::Make("Musica");
    ASSERT_FALSE(music.empty());
    EXPECT_NEAR(static_cast<double>(music.size()) / SoundSynth::kSampleRate, 20.0, 0.01) << "32 beats at 96 a minute";
    const std::size_t tail = SoundSynth::kSampleRate / 4;
    float last = 0;
    for (std::size_t i = music.size() - tail; i < music.size(); ++i) last = std::max(last, std::abs(music[i]));
    EXPECT_LT(last, 0.001f) << "the notes have died away before the loop comes round";
    // Loud enough in every second to be heard as music, never a burst.
    for (std::size_t at = 0; at + 2 * SoundSynth::kSampleRate <= music.size() - tail; at += SoundSynth::kSampleRate) {
        double sum = 0;
        for (std::size_t i = at; i < at + SoundSynth::kSampleRate; ++i) sum += music[i] * music[i];
        const double rms = std::sqrt(sum / SoundSynth::kSampleRate);
        EXPECT_GT(rms, 0.05) << "second " << at / SoundSynth::kSampleRate;
        EXPECT_LT(rms, 0.3) << "second " << at / SoundSynth::kSampleRate;
    }
}

}  // namespace
}  // namespace cid::test
