/*
 * Swings the camera's yaw back and forth, one fixed step per frame, from the rotation that Start
 * records.
 */
#include "game/menus/TitleCameraRotation.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"

namespace cid {

CID_REGISTER_COMPONENT(TitleCameraRotation);

void TitleCameraRotation::DeclareFields(FieldSet<TitleCameraRotation>& f) {
    f.Add("minAngle", &TitleCameraRotation::minAngle)
        .Add("maxAngle", &TitleCameraRotation::maxAngle)
        .Add("rotationRate", &TitleCameraRotation::rotationRate)
        .Add("rotateLeft", &TitleCameraRotation::rotateLeft);
}

void TitleCameraRotation::Start() {
    currentRotation = transform().localEulerAngles();
    currentAngle = currentRotation.y;
}

void TitleCameraRotation::Update() {
    if (rotateLeft) {
        currentAngle -= rotationRate;
        // The turn comes after the limit is passed, not on it: with a minimum of 10 and a rate of
        // 0.5, the yaw reaches 9.5, and the next frame brings it back to 10.
        if (currentAngle < minAngle) rotateLeft = false;
    } else {
        currentAngle += rotationRate;
        if (currentAngle > maxAngle) rotateLeft = true;
    }
    transform().SetLocalEulerAngles({currentRotation.x, currentAngle, currentRotation.z});
}

}  // namespace cid
