#include "platform/random/Random.h"

#include <cmath>

#include "platform/core/StaticState.h"

namespace cid {
namespace {

// PCG32 (XSH RR variant).
struct Generator {
    std::uint64_t state = 0;
    std::uint64_t inc = 1442695040888963407ull;

    void Seed(std::uint64_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ull + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator made;
        made.Seed(0);
        return made;
    }();
    return g;
}

const bool kRegistered = StaticState::Register("Random", [] { Gen().Seed(0); });

}  // namespace

void Random::InitState(std::uint64_t seed) {
    (void)kRegistered;
    Gen().Seed(seed);
}

std::uint32_t Random::NextU32() { return Gen().Next(); }

float Random::value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }

float Random::Range(float a, float b) {
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * (static_cast<double>(NextU32()) / 4294967295.0));
    // Rounding must not step outside the closed range.
    return a <= b ? std::fmin(std::fmax(v, a), b) : std::fmin(std::fmax(v, b), a);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto the span; the bias is below 2^-32 * span.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

glm::vec2 Random::insideUnitCircle() {
    const double r = std::sqrt(static_cast<double>(NextU32()) / 4294967295.0);
    const double angle = static_cast<double>(NextU32()) / 4294967296.0 * 6.283185307179586;
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

}  // namespace cid
