/*
 * Turns a sideways drag into an orbit of the camera round the tower. Start stores the pivot and
 * the offset from it to the camera; Update rotates that offset and rebuilds the camera's position
 * and aim from it each frame.
 */
#include "game/minigames/water_box/CameraRotate.h"

#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/math/MathUtil.h"

namespace cid {

CID_REGISTER_COMPONENT(CameraRotate);

void CameraRotate::DeclareFields(FieldSet<CameraRotate>& f) {
    f.Add("touchSensitivity", &CameraRotate::touchSensitivity);
}

void CameraRotate::Start() {
    GameObject* tower = world().Find("WaterTower");
    if (!tower) return;
    // Set only when the tower exists; Update does nothing while this handle is empty.
    waterTower = Handle<GameObject>(*tower);
    waterTowerPosition = tower->transform().position() + glm::vec3(0, kPivotHeight, 0);
    offset = transform().position() - waterTowerPosition;
    transform().LookAt(waterTowerPosition);
}

void CameraRotate::Update() {
    if (!waterTower) return;
    const Input& input = InputModule::Get(world());
    if (input.touchCount() == 1) {
        const Touch& touch = input.GetTouch(0);
        if (touch.phase == TouchPhase::Moved && std::abs(touch.deltaPosition.x) > touchSensitivity)
            offset = AngleAxis(touch.deltaPosition.x, {0, 1, 0}) * offset;
    }
    // Position first, then aim, because the direction to the pivot depends on where the camera now
    // stands. Turning the offset about the vertical axis changes neither its length nor its
    // height.
    transform().SetPosition(waterTowerPosition + offset);
    transform().LookAt(waterTowerPosition);
}

}  // namespace cid
