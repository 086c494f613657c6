/*
 * Puts its object on a random lane, for other code or by the method's registered name.
 */
#include "game/minigames/remedy_run/ChangeLane.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(ChangeLane);

void ChangeLane::DeclareFields(FieldSet<ChangeLane>& f) { f.Method("PositionLane", &ChangeLane::PositionLane); }

void ChangeLane::PositionLane() {
    glm::vec3 p = transform().position();
    // The index is 0, 1 or 2; a draw of 2 gives x 4.6.
    p.x = kLanes[Random::Range(0, 3)];
    transform().SetPosition(p);
}

}  // namespace cid
