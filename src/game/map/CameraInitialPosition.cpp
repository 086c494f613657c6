/*
 * Switches the camera's follow script off in Awake and back on only after the camera has been
 * placed relative to an avatar, so following starts from the intended spot.
 */
#include "game/map/CameraInitialPosition.h"

#include "game/SceneNames.h"
#include "game/map/MoveCameraScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"

namespace cid {

CID_REGISTER_COMPONENT(CameraInitialPosition);

void CameraInitialPosition::DeclareFields(FieldSet<CameraInitialPosition>& f) {
    f.Add("distanceFromPlayer", &CameraInitialPosition::distanceFromPlayer);
    f.Find("player", &CameraInitialPosition::player, ByTag(names::kPlayerTag), LookupWhen::Creation);
    f.Method("updatePosition", &CameraInitialPosition::updatePosition);
}

void CameraInitialPosition::Awake() {
    moveCameraScript = Handle<MoveCameraScript>(GetComponent<MoveCameraScript>());
    if (MoveCameraScript* follow = moveCameraScript.get()) follow->SetEnabled(false);
}

void CameraInitialPosition::OnEnable() { updatePosition(); }

void CameraInitialPosition::updatePosition() {
    if (!player) FindMissingCollaborators();
    const GameObject* avatar = player.get();
    if (!avatar) return;
    transform().SetPosition(avatar->transform().position() + distanceFromPlayer);
    // Enabled after SetPosition because MoveCameraScript measures its offset on its first update
    // after being enabled; in this order it measures distanceFromPlayer and not the camera's
    // earlier place.
    if (MoveCameraScript* follow = moveCameraScript.get()) follow->SetEnabled(true);
}

}  // namespace cid
