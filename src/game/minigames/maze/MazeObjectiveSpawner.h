#pragma once
// Puts every objective of the report maze on its own maze point, drawn at random on the
// first frame: each point not yet given is equally likely, and the objective stands at
// height 1 over it. With fewer points than objectives, the objectives left over stay
// where the scene put them (and the log says so).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class MazeObjectiveSpawner : public Behaviour {
public:
    static constexpr float kObjectiveHeight = 1;

    // The active objects tagged "MazePosition" and "MazeObjective", in lookup order.
    std::vector<Handle<GameObject>> mazePositions;
    std::vector<Handle<GameObject>> objectives;

    void Awake() override;
    void Start() override;
};

}  // namespace cid
