#pragma once
// On a camera that follows the avatar: on its first frame after being enabled it
// takes its offset from the avatar, then every frame closes `cameraSmooth` of the way
// to avatar + offset. The camera's rotation is left alone.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class MoveCameraScript : public Behaviour {
public:
    Handle<GameObject> player;
    glm::vec3 offset{0.0f};
    // Share of the remaining way covered each frame, clamped to 0..1.
    float cameraSmooth = 1;

    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<MoveCameraScript>& f);

private:
    void TakeOffset();

    bool offsetTaken_ = false;
    // The avatar the offset was taken from.
    Handle<GameObject> offsetFrom_;
};

}  // namespace cid
