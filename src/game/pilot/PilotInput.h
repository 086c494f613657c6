#pragma once
// The input source through which a pilot plays a world it is not owned by, so that the
// pilot outlives the world when its script quits the game and starts it again.

#include "game/pilot/Pilot.h"
#include "platform/input/InputSource.h"

namespace cid {

class PilotInput : public InputSource {
public:
    explicit PilotInput(Pilot& pilot) : pilot_(pilot) {}
    void Feed(InputFeed& feed, World& world, std::uint64_t frame) override { pilot_.Feed(feed, world, frame); }

private:
    Pilot& pilot_;
};

}  // namespace cid
