#pragma once
// The remedy run: every few frames the pilot looks down the three lanes, moves to the
// lane with the most remedies near ahead and no obstacle in the way, and jumps the low
// cones in its own lane. Losing: it runs on without a swipe until the obstacles have
// taken every life.

#include "game/pilot/GestureQueue.h"
#include "game/pilot/MinigameStrategy.h"

namespace cid {

class RemedyRunStrategy : public MinigameStrategy {
public:
    explicit RemedyRunStrategy(bool lose) : lose_(lose) {}
    void Frame(PilotFrame& f) override;

private:
    bool lose_;
    GestureQueue gestures_;
    std::uint64_t nextLook_ = 0, busyUntil_ = 0, jumpUntil_ = 0;
    float lastStretch_ = 0, speed_ = 10;
    std::uint64_t lastStretchFrame_ = 0;
};

}  // namespace cid
