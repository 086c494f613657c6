#pragma once
// The enlarged map's camera: one finger pans it over the ground, two fingers pinch its
// orthographic size, both within limits. While it is enabled the primary objective
// icons stand over their objectives instead of clinging to the minimap's edge.

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Camera;
class MinimapIconScript;

class MoveMapCamera : public Behaviour {
public:
    // Smallest one-finger movement per frame, in pixels, that pans.
    float touchSensitivity = 1.5f;
    // Orthographic size change per pixel of pinch.
    float zoomSpeed = 0.5f;
    // Largest pan step per frame, in world units.
    float movementSpeed = 2.5f;
    float maxSize = 150;
    float minSize = 40;
    float maxXPos = 35;
    float minXPos = -450;
    float maxZPos = 300;
    float minZPos = -230;

    Handle<Camera> camera;
    Handle<MinimapIconScript> minimap;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DeclareFields(FieldSet<MoveMapCamera>& f);

private:
    void Pan(glm::vec2 fingerMovement);
    void Pinch(float previousDistance, float currentDistance);
};

}  // namespace cid
