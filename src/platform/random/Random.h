#pragma once
// The game's one random generator: seedable, the same numbers on every platform.

#include <cstdint>

#include <glm/glm.hpp>

namespace cid {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Between a and b, both ends included.
    static float Range(float a, float b);
    // Between a (included) and b (excluded); a when b <= a.
    static int Range(int a, int b);
    // In [0, 1].
    static float value();
    // Uniform over the unit disc.
    static glm::vec2 insideUnitCircle();
    static std::uint32_t NextU32();
};

}  // namespace cid
