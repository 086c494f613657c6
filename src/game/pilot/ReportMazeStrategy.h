#pragma once
// The report maze: standing on a maze point, the pilot finds the shortest way along
// the open corridors to the problem whose turn it is and swipes the first move of it.
// A problem under the avatar's feet is reached by stepping off and back on.
// Losing: it swipes back and forth, away from the problem whose turn it is where the
// corridors allow and never onto the last one, until the steps run out.

#include "game/pilot/GestureQueue.h"
#include "game/pilot/MinigameStrategy.h"

namespace cid {

class ReportMazeStrategy : public MinigameStrategy {
public:
    explicit ReportMazeStrategy(bool lose) : lose_(lose) {}
    void Frame(PilotFrame& f) override;

private:
    bool lose_;
    GestureQueue gestures_;
    std::uint64_t nextLook_ = 0;
};

}  // namespace cid
