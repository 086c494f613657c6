/*
 * Places the camera behind its target once a frame and turns it to look there. LateUpdate adds the
 * scroll and the vertical drag to the stored distance and height, while the horizontal drag is
 * added to the target's yaw and stored nowhere. Without a target nothing changes.
 */
#include "game/minigames/maze/MazeCameraBehaviour.h"

#include <algorithm>

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/math/MathUtil.h"

namespace cid {
namespace {

// Bounds set the wrong way round in the editor give the upper one instead of undefined results.
float Bound(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

CID_REGISTER_COMPONENT(MazeCameraBehaviour);

void MazeCameraBehaviour::DeclareFields(FieldSet<MazeCameraBehaviour>& f) {
    f.Add("target", &MazeCameraBehaviour::target)
        .Add("maxDistance", &MazeCameraBehaviour::maxDistance)
        .Add("minDistance", &MazeCameraBehaviour::minDistance)
        .Add("height", &MazeCameraBehaviour::height)
        .Add("minHeight", &MazeCameraBehaviour::minHeight)
        .Add("maxHeight", &MazeCameraBehaviour::maxHeight)
        .Add("heightDamping", &MazeCameraBehaviour::heightDamping)
        .Add("rotationDamping", &MazeCameraBehaviour::rotationDamping)
        .Add("sensibility", &MazeCameraBehaviour::sensibility);
}

void MazeCameraBehaviour::LateUpdate() {
    const GameObject* followed = target.get();
    if (!followed) return;
    const Input& input = InputModule::Get(world());
    // With sensibility.z at 5 and a scroll of 0.2, a distance of 10 becomes 9, which the limits 4
    // and 10 leave alone.
    distance = Bound(distance - input.GetAxis("Mouse ScrollWheel") * sensibility.z, minDistance, maxDistance);
    height = Bound(height - input.GetAxis("Mouse Y") * sensibility.y, minHeight, maxHeight);
    const Transform& t = followed->transform();
    const glm::vec3 targetPosition = t.position();
    // Clamped so that a long frame lands on the goal height instead of overshooting it: damping 2
    // gives 0.04 for a 0.02 s frame and 1 for anything from 0.5 s up.
    const float blend = std::clamp(heightDamping * world().time().deltaTime, 0.0f, 1.0f);
    const float cameraHeight = glm::mix(transform().position().y, targetPosition.y + height, blend);
    const float yaw = t.eulerAngles().y + input.GetAxis("Mouse X") * sensibility.x;
    glm::vec3 at = targetPosition - AngleAxis(yaw, {0, 1, 0}) * glm::vec3(0, 0, 1) * distance;
    // The offset is horizontal, so without this line the camera would sit at the target's own
    // height.
    at.y = cameraHeight;
    transform().SetPosition(at);
    transform().LookAt(targetPosition);
}

}  // namespace cid
