#include "platform/random/Random.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/StaticState.h"

namespace cid {
namespace {

struct Streams {
    std::uint64_t seed = 0;
    RandomStream game{0};
    // Few names, each looked up once per draw: a list serves.
    std::vector<std::pair<std::string, RandomStream>> named;
};

Streams& State() {
    static Streams s;
    return s;
}

// A named stream's seed: the game's seed mixed with the name (FNV-1a), so streams of
// different names, and of one name under different seeds, differ.
std::uint64_t SeedFor(std::uint64_t seed, std::string_view name) {
    std::uint64_t h = 14695981039346656037ull ^ seed;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

void Reseed(std::uint64_t seed) {
    Streams& s = State();
    s.seed = seed;
    s.game.Seed(seed);
    for (auto& [name, stream] : s.named) stream.Seed(SeedFor(seed, name));
}

const bool kRegistered = StaticState::Register("Random", [] { Reseed(0); });

}  // namespace

void Random::InitState(std::uint64_t seed) {
    (void)kRegistered;
    Reseed(seed);
}

RandomStream& Random::Stream(std::string_view name) {
    Streams& s = State();
    for (auto& [known, stream] : s.named)
        if (known == name) return stream;
    return s.named.emplace_back(std::string(name), RandomStream(SeedFor(s.seed, name))).second;
}

std::uint32_t Random::NextU32() { return State().game.NextU32(); }

float Random::value() { return static_cast<float>(State().game.Unit()); }

float Random::Range(float a, float b) {
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * State().game.Unit());
    // Rounding must not step outside the closed range.
    return a <= b ? std::fmin(std::fmax(v, a), b) : std::fmin(std::fmax(v, b), a);
}

int Random::Range(int a, int b) { return State().game.Range(a, b); }

glm::vec2 Random::insideUnitCircle() {
    const double r = std::sqrt(State().game.Unit());
    const double angle = static_cast<double>(NextU32()) / 4294967296.0 * 6.283185307179586;
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

}  // namespace cid
