#pragma once
// The water box: the pilot taps the oldest leak's button every 25 frames, a plug step
// each (the buttons then wait 0.4 s), so the tank never empties before the countdown
// ends. Losing: it lets the water run out.

#include "game/pilot/MinigameStrategy.h"

namespace cid {

class WaterBoxStrategy : public MinigameStrategy {
public:
    explicit WaterBoxStrategy(bool lose) : lose_(lose) {}
    void Frame(PilotFrame& f) override;

private:
    bool lose_;
    std::uint64_t nextTap_ = 0;
};

}  // namespace cid
