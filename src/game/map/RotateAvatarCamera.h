#pragma once
// On the avatar preview camera: orbits a point 1.4 above the avatar, always looking
// at it, and turns about the vertical axis by each one-finger drag's horizontal
// movement in pixels, taken as degrees. Two-finger gestures are ignored.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class CameraInitialPosition;
class GameObject;

class RotateAvatarCamera : public Behaviour {
public:
    static constexpr float kCenterHeight = 1.4f;

    Handle<GameObject> player;
    // Camera position minus the orbit centre.
    glm::vec3 offset{0.0f};
    glm::vec3 playerCenter{0.0f};
    Handle<CameraInitialPosition> initialPosition;

    // Back at the last orbit position, looking at the centre. Does nothing until the
    // first frame has taken the offset, which would otherwise put the camera inside
    // the avatar.
    void ResetRotation();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<RotateAvatarCamera>& f);

private:
    // The first-frame set-up; waits for the avatar when there is none yet.
    void TakeOrbit();
    void Place();

    bool orbitTaken_ = false;
};

}  // namespace cid
