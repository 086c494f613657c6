#pragma once
// On the main camera, "Minimap Camera" and "Avatar Camera": puts the camera at
// `distanceFromPlayer` from the avatar once the avatar exists (the spawner calls
// updatePosition after creating it), and only then lets the camera's
// MoveCameraScript, if it has one, follow.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;
class MoveCameraScript;

class CameraInitialPosition : public Behaviour {
public:
    glm::vec3 distanceFromPlayer{12.5f, 15.5f, 0};
    Handle<MoveCameraScript> moveCameraScript;
    // Looked for at creation and again at each placement while there is none.
    Handle<GameObject> player;

    // Without an avatar the camera stays where it is and does not follow.
    void updatePosition();

    void Awake() override;
    void OnEnable() override;

    static void DeclareFields(FieldSet<CameraInitialPosition>& f);
};

}  // namespace cid
