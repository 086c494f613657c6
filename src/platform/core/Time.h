#pragma once
// Frame and game time of one world. Game time advances by the scaled frame time;
// physics steps are fixed.

#include <cstdint>

namespace cid {

struct Time {
    float deltaTime = 0;          // scaled; the fixed step inside physics-step hooks
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int maximumStepsPerFrame = 8;  // a slow frame catches up at most this many steps
    double time = 0;              // scaled game time
    double unscaledTime = 0;
    double fixedTime = 0;         // game time of the last physics step
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    // Wall-clock seconds the last frame's physics steps took, for frame statistics.
    double lastPhysicsSeconds = 0;
};

}  // namespace cid
