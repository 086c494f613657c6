#pragma once
// On a door: while the avatar stands in its trigger volume it offers an "open" button.
// Opening needs the door's quest condition; the door then swings a quarter turn away
// from the avatar (when it rotates at all) and, when it leads somewhere, its
// ChangeSceneScript changes scene. Once opened, it swings closed whenever the avatar
// leaves.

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
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<OpenZone>& f);

private:
    void GiveBack();
};

}  // namespace cid
