/*
 * Steers the basket one lane at a time by clicking its arrow buttons. Each look finds the basket's
 * lane, picks the lane of the lowest fruit that can still be caught, and clicks toward it;
 * nextLook_ then holds off the next look for a few frames.
 */
#include "game/pilot/FruitCollectorStrategy.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "game/minigames/fruit/BasketMovement.h"
#include "game/minigames/fruit/FruitScript.h"
#include "platform/core/World.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

constexpr std::array<float, 3> kLanes = {-2.0f, 0.0f, 2.0f};

// Index of the nearest lane. The strict comparison leaves a tie with the lane further left: x = 1
// is as near to 0 as to 2 and gives index 1.
int LaneOf(float x) {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(kLanes[static_cast<std::size_t>(i)] - x) < std::abs(kLanes[static_cast<std::size_t>(best)] - x))
            best = i;
    return best;
}

}  // namespace

void FruitCollectorStrategy::Frame(PilotFrame& f) {
    if (lose_ || f.frame < nextLook_) return;
    BasketMovement* basket = f.world.FindObjectOfType<BasketMovement>();
    UiModule* ui = f.world.module<UiModule>();
    if (!basket || !ui) return;
    const float x = basket->transform().position().x;
    const int lane = LaneOf(x);
    if (std::abs(x - kLanes[static_cast<std::size_t>(lane)]) >= 0.15f) {
        nextLook_ = f.frame + 3;  // still moving
        return;
    }
    std::vector<FruitScript*> fruits;
    f.world.FindObjectsOfType(fruits);
    float lowest = std::numeric_limits<float>::max();
    // Starting from the basket's own x means that with no fruit to catch the target is the present
    // lane and nothing is clicked.
    float fruitX = x;
    for (const FruitScript* fruit : fruits) {
        const glm::vec3 p = fruit->transform().position();
        // Fruit at or below y = 2 is passed over, so the pilot turns to the next one above it.
        if (p.y > 2.0f && p.y < lowest) {
            lowest = p.y;
            fruitX = p.x;
        }
    }
    const int target = LaneOf(fruitX);
    if (target != lane) {
        GameObject* button = (target > lane ? basket->rightButton : basket->leftButton).get();
        if (button) ui->Click(*button);
        nextLook_ = f.frame + 6;
        return;
    }
    nextLook_ = f.frame + 8;
}

}  // namespace cid
