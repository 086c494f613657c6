#pragma once
// On a door: while the avatar stands in its trigger volume and the door's quest
// condition holds, it offers an "open" button (the button comes and goes with the
// condition). Opening swings the door a quarter turn away from the avatar (when it
// rotates at all) and, when it leads somewhere, its ChangeSceneScript changes scene.
// Once opened, it swings closed whenever the avatar leaves. An avatar that is already
// on the door when the scene begins (back through this door), or has just opened it,
// is offered nothing until it steps off and comes back.

#include <cstdint>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestCondition.h"

namespace cid {

class Button;
class ButtonsManager;

class OpenZone : public Behaviour {
public:
    Handle<Button> openButton;
    QuestCondition condition;
    Handle<ButtonsManager> buttonsManager;
    bool isRotating = false;
    bool hasRotated = false;
    bool clockwiseDirection = true;
    glm::quat originalRotation{1, 0, 0, 0};
    glm::quat newRotation{1, 0, 0, 0};
    bool rotatesOnOpen = false;
    float rotationRate = 1;  // degrees per second

    // What tapping "open" does.
    void Open();
    // The door's angle about the vertical axis in whole degrees, 0..359: a stored
    // 179.9999 is 180, so the side test does not flip on rounding noise.
    int DoorAngle() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<OpenZone>& f);

private:
    // Shows the button while the condition holds, and takes it away when it stops.
    void OfferWhileAllowed();
    void GiveBack();

    // The first physics step after the door began: an avatar met by then was there
    // before it came.
    std::uint64_t firstStep_ = std::numeric_limits<std::uint64_t>::max();
    // The avatar stands on the door but must step off before it is offered "open"
    // again: it was there as the scene began, or it has just opened the door.
    bool heldBack_ = false;
};

}  // namespace cid
