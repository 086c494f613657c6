/*
 * Does the arithmetic of the random track layout: how many objects to make and how far along each
 * one stands.
 */
#include "game/minigames/remedy_run/TrackLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/random/Random.h"

namespace cid {

int TrackLayout::DrawCount(const glm::vec2& range) {
    const float drawn = Random::Range(range.x, range.y);
    // Written as a negated test so that a NaN draw gives 0 too.
    if (!(drawn > 0)) return 0;
    return static_cast<int>(std::min(drawn, static_cast<float>(kMaxCount)));
}

float TrackLayout::SlotZ(std::size_t i, std::size_t count) {
    // For 4 objects the slots end at 80.25, 160.5, 240.75 and 321.
    const float end = kSpread * static_cast<float>(i + 1) / static_cast<float>(count);
    return Random::Range(end, end + 1);
}

}  // namespace cid
