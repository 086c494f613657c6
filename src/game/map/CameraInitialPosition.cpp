#include "game/map/CameraInitialPosition.h"

#include "game/map/MoveCameraScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(CameraInitialPosition);

void CameraInitialPosition::DeclareFields(FieldSet<CameraInitialPosition>& f) {
    f.Add("distanceFromPlayer", &CameraInitialPosition::distanceFromPlayer);
    f.Method("updatePosition", &CameraInitialPosition::updatePosition);
}

void CameraInitialPosition::Awake() {
    moveCameraScript = Handle<MoveCameraScript>(GetComponent<MoveCameraScript>());
    if (MoveCameraScript* follow = moveCameraScript.get()) follow->SetEnabled(false);
}

void CameraInitialPosition::OnEnable() { updatePosition(); }

void CameraInitialPosition::updatePosition() {
    const GameObject* avatar = world().FindWithTag("Player");
    if (!avatar) return;
    transform().SetPosition(avatar->transform().position() + distanceFromPlayer);
    if (MoveCameraScript* follow = moveCameraScript.get()) follow->SetEnabled(true);
}

}  // namespace cid
