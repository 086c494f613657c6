#include "game/pilot/Walker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace cid {
namespace {

glm::vec2 Ground(const GameObject& o) {
    const glm::vec3 p = o.transform().position();
    return {p.x, p.z};
}

constexpr std::size_t kLookAhead = 12;
constexpr float kReached = 0.6f;

}  // namespace

void Walker::Begin(glm::vec2 goal, Arrival arrived) {
    goal_ = goal;
    arrived_ = std::move(arrived);
    path_.clear();
    next_ = 0;
    planned_ = false;
    framesSinceCheck_ = 0;
    tries_ = 0;
}

void Walker::Plan(World& world, GameObject& avatar, bool rebuild) {
    if (rebuild || !grid_.built() || gridAvatar_.get() != &avatar) {
        const glm::vec3 feet = avatar.transform().position();
        grid_.Build(world, {feet, glm::vec3(goal_.x, feet.y, goal_.y)}, feet.y, &avatar);
        gridAvatar_ = Handle<GameObject>(avatar);
    }
    path_ = grid_.FindPath(Ground(avatar), goal_, arrived_);
    next_ = 0;
    planned_ = true;
}

bool Walker::ClearLine(glm::vec2 from, glm::vec2 to) const {
    const float length = glm::distance(from, to);
    const int samples = static_cast<int>(length / (WalkGrid::kCell * 0.5f)) + 1;
    for (int i = 1; i <= samples; ++i)
        if (grid_.Blocked(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(samples)))) return false;
    return true;
}

Walker::Status Walker::Step(World& world, GameObject& avatar, glm::vec2& stick) {
    stick = glm::vec2(0.0f);
    const glm::vec2 at = Ground(avatar);
    // On slow frames (a browser under load steps 0.1 s at a time) one frame's stride can
    // outgrow the reach of a waypoint: the avatar would step over it and back for ever.
    const float reached = std::max(kReached, planned_ ? glm::distance(at, last_) : 0.0f);
    last_ = at;
    if (arrived_(at)) return Status::Arrived;
    if (!planned_) {
        Plan(world, avatar, false);
        checkpoint_ = at;
    }
    if (path_.empty()) return Status::NoWay;

    if (++framesSinceCheck_ >= kCheckFrames) {
        framesSinceCheck_ = 0;
        if (glm::distance(at, checkpoint_) < kHeadway) {
            if (++tries_ >= kTries) return Status::Stuck;
            Plan(world, avatar, true);
            if (path_.empty()) return Status::NoWay;
        } else {
            tries_ = 0;
        }
        checkpoint_ = at;
    }

    while (next_ + 1 < path_.size() && glm::distance(at, path_[next_]) < reached) ++next_;
    std::size_t aim = next_;
    for (std::size_t j = std::min(path_.size() - 1, next_ + kLookAhead); j > next_; --j)
        if (ClearLine(at, path_[j])) {
            aim = j;
            break;
        }
    // At the path's end the last steps go straight for the goal itself.
    const bool atEnd = aim + 1 == path_.size() && glm::distance(at, path_.back()) < reached;
    glm::vec2 toward = atEnd ? goal_ - at : path_[aim] - at;
    if (glm::length(toward) < 1e-4f) return Status::Walking;
    // Stick up walks towards world -x, right towards +z.
    glm::vec2 values(toward.y, -toward.x);
    values /= std::max(std::abs(values.x), std::abs(values.y));
    stick = values;
    return Status::Walking;
}

}  // namespace cid
