#pragma once
// The game's one random generator: seedable, the same numbers on every platform.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/random/RandomStream.h"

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

    // A stream of its own for `name`, seeded from InitState's seed and the name: its
    // draws leave the game's numbers where they were. Made at its first use.
    static RandomStream& Stream(std::string_view name);
};

}  // namespace cid
