/*
 * Eases an arrow back and forth between two distances from its parent's centre. Awake saves the
 * scene position, OnEnable restores it, and Update picks the axis, flips increaseDistance near
 * either end and takes one step towards the current end.
 */
#include "game/minigames/maze/ArrowPositionAnimation.h"

#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"

namespace cid {

CID_REGISTER_COMPONENT(ArrowPositionAnimation);

void ArrowPositionAnimation::DeclareFields(FieldSet<ArrowPositionAnimation>& f) {
    f.Add("increaseDistance", &ArrowPositionAnimation::increaseDistance)
        .Add("maxRelativeDistance", &ArrowPositionAnimation::maxRelativeDistance)
        .Add("minRelativeDistance", &ArrowPositionAnimation::minRelativeDistance)
        .Add("moveRate", &ArrowPositionAnimation::moveRate);
}

void ArrowPositionAnimation::Awake() { originalRelativePosition = transform().localPosition(); }

void ArrowPositionAnimation::OnEnable() { transform().SetLocalPosition(originalRelativePosition); }

void ArrowPositionAnimation::Update() {
    const glm::vec3 current = transform().localPosition();
    const bool alongX = current.x != 0;
    const float a = alongX ? current.x : current.z;
    const float outward = a >= 0 ? 1.0f : -1.0f;
    const float distance = std::abs(a);
    // Easing covers a fraction of what is left and so would hardly ever reach the bound itself;
    // the margin makes it turn. With 2, 1.5 and 0.01 it turns back at 1.99 and out again at 1.51.
    if (distance >= maxRelativeDistance - moveRate) increaseDistance = false;
    if (distance <= minRelativeDistance + moveRate) increaseDistance = true;
    const float bound = outward * (increaseDistance ? maxRelativeDistance : minRelativeDistance);
    const glm::vec3 target = alongX ? glm::vec3(bound, current.y, 0) : glm::vec3(0, current.y, bound);
    transform().SetLocalPosition(glm::mix(current, target, moveRate));
}

}  // namespace cid
