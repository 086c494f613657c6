#pragma once
// The water box's camera orbits the tower "WaterTower" when one finger drags sideways:
// a degree per pixel of horizontal movement in a frame, past `touchSensitivity`. It
// keeps its distance and height from the pivot, 9 units over the tower's base, and
// always looks at it.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class CameraRotate : public Behaviour {
public:
    static constexpr float kPivotHeight = 9;

    float touchSensitivity = 1;
    Handle<GameObject> waterTower;
    glm::vec3 offset{0.0f};
    glm::vec3 waterTowerPosition{0.0f};

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<CameraRotate>& f);
};

}  // namespace cid
