/*
 * Offers an open button while the avatar is on the door and the condition holds, and swings the
 * door when it is used. OnTriggerEnter picks the swing direction, Open sets the target rotation,
 * and Update turns toward that target until it is reached; OnTriggerExit sets the target back to
 * the starting rotation. heldBack_ suppresses the offer until the avatar steps off.
 */
#include "game/zones/OpenZone.h"

#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/zones/ActionZone.h"
#include "game/zones/ButtonsManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(OpenZone);

void OpenZone::DeclareFields(FieldSet<OpenZone>& f) {
    f.Add("condition", &OpenZone::condition)
        .Add("rotatesOnOpen", &OpenZone::rotatesOnOpen)
        .Add("rotationRate", &OpenZone::rotationRate);
    f.Find("buttonsManager", &OpenZone::buttonsManager, ByName("Command Buttons"), LookupWhen::FirstFrame);
    f.Method("Open", &OpenZone::Open);
}

void OpenZone::Start() {
    originalRotation = transform().rotation();
    // If the count is 10 here, an avatar entering at step 10 or 11 is held back and one entering
    // at step 12 is not. Before Start the limit is the largest value, so an earlier enter is held
    // back too.
    firstStep_ = world().time().fixedStepCount + 1;
}

int OpenZone::DoorAngle() const {
    // The remainder turns a rounded 360 into 0, so 359.9999 gives 0; the next line turns -90 into
    // 270.
    const int degrees = static_cast<int>(std::lround(transform().eulerAngles().y)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

void OpenZone::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Met by the door's first physics step, the avatar was there before the door began.
    if (world().time().fixedStepCount <= firstStep_) heldBack_ = true;
    if (heldBack_) return;
    OfferWhileAllowed();
    if (!rotatesOnOpen) return;
    // Swing away from the avatar: along x for a door facing z, along z otherwise.
    const int angle = DoorAngle();
    const glm::vec3 door = transform().position();
    const glm::vec3 avatar = other.transform().position();
    const bool alongX = angle == 0 || angle == 180;
    // A door at x 5 with the avatar at x 7 gives false, so Open turns it by -90 degrees. Equal
    // coordinates give true.
    clockwiseDirection = !((alongX ? door.x : door.z) < (alongX ? avatar.x : avatar.z));
}

void OpenZone::Open() {
    auto* sceneChange = GetComponent<ChangeSceneScript>();
    if (!Dialogue::Evaluate(condition)) return;
    if (GameObject* audio = world().Find("Audio Manager"))
        if (auto* sounds = audio->GetComponent<AudioManager>()) sounds->Play("OpenButton");
    if (rotatesOnOpen) {
        const float yaw = transform().eulerAngles().y + (clockwiseDirection ? 90.0f : -90.0f);
        newRotation = EulerToQuat({0, yaw, 0});
        isRotating = true;
        hasRotated = true;
    }
    GiveBack();
    // Without this, the next OnTriggerStay would offer a new button to the avatar still standing
    // here.
    heldBack_ = true;
    if (sceneChange) sceneChange->ChangeScene();
    ActionZone::ActionEvent.Raise();
}

void OpenZone::Update() {
    if (!isRotating) return;
    // RotateTowards lands on the target once it is within one step.
    const glm::quat next = RotateTowards(transform().rotation(), newRotation, rotationRate * world().time().deltaTime);
    transform().SetRotation(next);
    // The exact comparison works because the last step returns the target itself.
    if (next == newRotation) isRotating = false;
}

void OpenZone::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Player") && !heldBack_) OfferWhileAllowed();
}

void OpenZone::OfferWhileAllowed() {
    // Called on enter and on each stay, so a button refused by a full bar is asked for again.
    if (!Dialogue::Evaluate(condition)) {
        GiveBack();
        return;
    }
    if (openButton || !buttonsManager) return;
    Button* shown = buttonsManager->enableButton("open");
    openButton = Handle<Button>(shown);
    if (shown) shown->onClick.AddListener(Handle<Behaviour>(this), [this] { Open(); });
}

void OpenZone::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    heldBack_ = false;
    GiveBack();
    // Nothing here clears hasRotated, so later exits set the same target again; a door already
    // there finishes in one update.
    if (hasRotated) {
        newRotation = originalRotation;
        isRotating = true;
    }
}

void OpenZone::OnDisable() { GiveBack(); }

void OpenZone::OnDestroy() { GiveBack(); }

void OpenZone::GiveBack() {
    if (buttonsManager) buttonsManager->disableButton(openButton);
    openButton.reset();
}

}  // namespace cid
