#pragma once
// One per walkable scene: makes the avatar on creation, from the male or female
// template, so every other behaviour finds it by the tag "Player" on its first frame;
// on its own first frame puts it back where the player left this scene, if that is
// remembered, and places the cameras that follow it.

#include <glm/glm.hpp>

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class CameraInitialPosition;

class PlayerSpawnerScript : public Behaviour {
public:
    TemplateRef playerMale;
    TemplateRef playerFemale;
    glm::vec3 initialPosition{0.0f};
    bool usePreviousPosition = true;
    // Creates the avatar turned -90 degrees about the vertical axis (facing world -x).
    bool rotate = true;
    // The avatar made on creation.
    Handle<GameObject> player;
    Handle<CameraInitialPosition> minimapCamera;
    Handle<CameraInitialPosition> avatarCamera;

    void Awake() override;
    void Start() override;

    static void DeclareFields(FieldSet<PlayerSpawnerScript>& f);
};

}  // namespace cid
