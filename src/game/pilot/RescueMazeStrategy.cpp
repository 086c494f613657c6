#include "game/pilot/RescueMazeStrategy.h"

#include "game/pilot/Walker.h"
#include "platform/core/World.h"

namespace cid {

void RescueMazeStrategy::Frame(PilotFrame& f) {
    if (lose_) return;
    GameObject* avatar = f.world.FindWithTag("Player");
    GameObject* bear = f.world.Find(kBear);
    if (!avatar || !bear) return;
    const glm::vec3 p = bear->transform().position();
    const glm::vec2 goal(p.x, p.z);
    if (!begun_) {
        // Walking right up to the bear: the win comes from its trigger.
        f.walker.Begin(goal, [goal](glm::vec2 at) { return glm::distance(at, goal) < 0.3f; });
        begun_ = true;
    }
    f.holdStick = true;
    f.walker.Step(f.world, *avatar, f.stick);
}

}  // namespace cid
