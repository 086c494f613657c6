#pragma once
// The title screen's camera: its yaw swings between `minAngle` and `maxAngle` by
// `rotationRate` degrees each frame, keeping the pitch and roll it was placed with.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class TitleCameraRotation : public Behaviour {
public:
    float minAngle = 0;
    float maxAngle = 0;
    float rotationRate = 0;  // degrees per frame
    glm::vec3 currentRotation{0};
    float currentAngle = 0;
    bool rotateLeft = false;

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<TitleCameraRotation>& f);
};

}  // namespace cid
