#pragma once
// Where a walk to an object ends, as the game would see the avatar there: in the
// object's trigger volume (the zone then offers its button), or only touching it when
// stepping in opened a window, which holds the avatar at the edge; for an object
// without a trigger, or with a distance given, within that distance of it. The volume
// is read as it is at each check: a person may walk on, or turn to face the avatar.

#include <glm/glm.hpp>

#include "game/pilot/Walker.h"

namespace cid {

class GameObject;

class WalkGoal {
public:
    // Without a trigger, or with no distance given: this close to the object.
    static constexpr float kNear = 1.5f;

    // The goal for `avatar` walking to `target`; `near` above 0 asks for a distance.
    WalkGoal(const GameObject& avatar, const GameObject& target, float near);

    // The ground point to head for, and whether the avatar's ground point is there.
    glm::vec2 aim() const { return aim_; }
    const Walker::Arrival& arrival() const { return arrival_; }

private:
    glm::vec2 aim_{0.0f};
    Walker::Arrival arrival_;
};

}  // namespace cid
