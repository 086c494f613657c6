#pragma once
// The rescue maze: the pilot walks the avatar to the teddy bear with the stick, along
// the shortest way between the maze's walls. Losing: it stands still until the
// countdown ends.

#include "game/pilot/MinigameStrategy.h"

namespace cid {

class RescueMazeStrategy : public MinigameStrategy {
public:
    static constexpr const char* kBear = "Senhor Almofadinhas";

    explicit RescueMazeStrategy(bool lose) : lose_(lose) {}
    void Frame(PilotFrame& f) override;

private:
    bool lose_;
    bool begun_ = false;
};

}  // namespace cid
