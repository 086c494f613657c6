#pragma once
// One PCG32 generator: seedable, the same numbers on every platform. The game's one
// random generator is such a stream; a behaviour whose draws must not move that one
// (idle gestures drawn as people appear, which would shift the numbers a recorded
// minigame play counts on) takes a named stream of its own from Random::Stream.

#include <cstdint>

namespace cid {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // Between a (included) and b (excluded); a when b <= a.
    int Range(int a, int b);
    // In [0, 1].
    double Unit() { return static_cast<double>(NextU32()) / 4294967295.0; }

private:
    std::uint64_t state_ = 0;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ull;
};

}  // namespace cid
