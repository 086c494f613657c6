/*
 * Follows the avatar at a measured offset. Enabling the script discards the old offset, the next
 * update that has an avatar measures a new one, and each update then moves the camera a share of
 * the way to the avatar plus that offset.
 */
#include "game/map/MoveCameraScript.h"

#include "game/SceneNames.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/math/MathUtil.h"

namespace cid {

CID_REGISTER_COMPONENT(MoveCameraScript);

void MoveCameraScript::DeclareFields(FieldSet<MoveCameraScript>& f) {
    f.Add("cameraSmooth", &MoveCameraScript::cameraSmooth);
    f.Find("player", &MoveCameraScript::player, ByTag(names::kPlayerTag), LookupWhen::WhileEmpty);
}

void MoveCameraScript::OnEnable() { offsetTaken_ = false; }

void MoveCameraScript::TakeOffset() {
    if (const GameObject* avatar = player.get()) {
        offset = transform().position() - avatar->transform().position();
        offsetTaken_ = true;
        offsetFrom_ = player;
    }
}

void MoveCameraScript::Update() {
    // Also when the followed avatar was replaced: the new one is followed from where
    // the camera was placed for it.
    if (!offsetTaken_ || !(offsetFrom_ == player)) TakeOffset();
    const GameObject* avatar = player.get();
    if (!avatar) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = avatar->transform().position() + offset;
    // With cameraSmooth 0.25 and 8 units to go, the camera moves 2 units, then 1.5 if the avatar
    // stands still; at 1 it arrives at once.
    transform().SetPosition(from + (to - from) * Clamp01(cameraSmooth));
}

}  // namespace cid
