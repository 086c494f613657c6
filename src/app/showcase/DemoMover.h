#pragma once
// Pushes its rigid body along a direction every physics step and says when a solid
// collider has stopped it.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class Rigidbody;

class DemoMover : public Behaviour {
public:
    float speed = 2;
    glm::vec3 direction{1, 0, 0};

    void FixedUpdate() override;
    static void DeclareFields(FieldSet<DemoMover>& f);

private:
    glm::vec3 lastPosition_{0.0f};
    bool moving_ = false;
    bool stopped_ = false;
};

}  // namespace cid
