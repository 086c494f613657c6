/*
 * Keeps a camera on an orbit given by a centre and an offset from it. TakeOrbit, tried at start
 * and again on each update until there is an avatar, fixes the offset; after that each update
 * moves the centre with the avatar, turns the offset by a drag, and lets Place derive the camera's
 * position and view from the two.
 */
#include "game/map/RotateAvatarCamera.h"

#include "game/SceneNames.h"
#include "game/map/CameraInitialPosition.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/input/InputModule.h"
#include "platform/math/MathUtil.h"

namespace cid {
namespace {

// Squared distance from which the camera counts as not yet placed for the avatar.
constexpr float kPlacedTolerance = 1e-10f;

}  // namespace

CID_REGISTER_COMPONENT(RotateAvatarCamera);

void RotateAvatarCamera::DeclareFields(FieldSet<RotateAvatarCamera>& f) {
    // A replaced avatar is orbited at the same angle.
    f.Find("player", &RotateAvatarCamera::player, ByTag(names::kPlayerTag), LookupWhen::WhileEmpty);
    f.Method("ResetRotation", &RotateAvatarCamera::ResetRotation);
}

void RotateAvatarCamera::Start() { TakeOrbit(); }

void RotateAvatarCamera::OnEnable() { ResetRotation(); }

void RotateAvatarCamera::TakeOrbit() {
    const GameObject* avatar = player.get();
    if (!avatar) return;
    const glm::vec3 at = avatar->transform().position();
    playerCenter = at + glm::vec3(0, kCenterHeight, 0);
    initialPosition = Handle<CameraInitialPosition>(GetComponent<CameraInitialPosition>());
    if (const CameraInitialPosition* initial = initialPosition.get()) {
        const glm::vec3 wrong = transform().position() - at - initial->distanceFromPlayer;
        // Places the camera here if CameraInitialPosition has not done so yet, so the offset does
        // not depend on which component ran first. The tolerance applies to the squared distance:
        // 1e-10 stands for 0.00001 units.
        if (glm::dot(wrong, wrong) >= kPlacedTolerance) transform().SetPosition(at + initial->distanceFromPlayer);
    }
    // Measured from the raised centre: a distanceFromPlayer of (12.5, 15.5, 0) gives an offset of
    // (12.5, 14.1, 0).
    offset = transform().position() - playerCenter;
    transform().LookAt(playerCenter);
    orbitTaken_ = true;
}

void RotateAvatarCamera::Update() {
    if (!orbitTaken_) {
        TakeOrbit();
        if (!orbitTaken_) return;
    }
    // With no avatar the last centre is kept, and the camera can still be turned around it.
    if (const GameObject* avatar = player.get())
        playerCenter = avatar->transform().position() + glm::vec3(0, kCenterHeight, 0);
    const Input& input = InputModule::Get(world());
    if (input.touchCount() == 1) {
        const Touch& touch = input.GetTouch(0);
        // A turn about y changes neither the offset's height nor its length, so the camera circles
        // level at a constant distance.
        if (touch.phase == TouchPhase::Moved) offset = AngleAxis(touch.deltaPosition.x, {0, 1, 0}) * offset;
    }
    Place();
}

void RotateAvatarCamera::ResetRotation() {
    if (orbitTaken_) Place();
}

void RotateAvatarCamera::Place() {
    transform().SetPosition(playerCenter + offset);
    // LookAt skips a zero offset, which has no direction to look along.
    transform().LookAt(playerCenter);
}

}  // namespace cid
