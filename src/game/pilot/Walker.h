#pragma once
// Walks the avatar to a goal as a finger on the joystick would: plans a path on the
// scene's walk grid, then each frame pushes the stick towards the farthest point of
// the path it can see in a straight line. When the avatar makes no headway for a
// second it plans again from where it stands (a door may have opened, a car may have
// passed); after a few such tries it gives up.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "game/pilot/WalkGrid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class World;

class Walker {
public:
    enum class Status { Walking, Arrived, NoWay, Stuck };
    // Is the avatar's ground point (x, z) at the goal?
    using Arrival = std::function<bool(glm::vec2)>;

    // A new walk to the ground point `goal`, done when `arrived` holds.
    void Begin(glm::vec2 goal, Arrival arrived);
    // One frame of the walk: the stick values to hold in `stick` (zero once done).
    Status Step(World& world, GameObject& avatar, glm::vec2& stick);

    // Where the avatar stood when the walk ended, for messages.
    glm::vec2 lastPosition() const { return last_; }

private:
    void Plan(World& world, GameObject& avatar, bool rebuild);
    bool ClearLine(glm::vec2 from, glm::vec2 to) const;

    WalkGrid grid_;
    Handle<GameObject> gridAvatar_;  // the grid was built in the scene of this avatar
    glm::vec2 goal_{0.0f};
    Arrival arrived_;
    std::vector<glm::vec2> path_;
    std::size_t next_ = 0;
    bool planned_ = false;
    glm::vec2 last_{0.0f}, checkpoint_{0.0f};
    int framesSinceCheck_ = 0;
    int tries_ = 0;

    static constexpr int kCheckFrames = 60;
    static constexpr float kHeadway = 1.0f;
    static constexpr int kTries = 4;
};

}  // namespace cid
