#pragma once
// A body that the game moves to a position: MovePosition takes effect at the next
// physics step, where the body travels as far as solid colliders allow, sliding along
// them. A kinematic body is not stopped by anything. Colliders on this object and on
// descendants without a body of their own move with it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class Rigidbody : public Behaviour {
public:
    bool isKinematic = false;

    // The last call before a step wins.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    glm::vec3 position() const;
    glm::quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<Rigidbody>& f);

private:
    friend class PhysicsWorld;
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1, 0, 0, 0};
    bool movePosition_ = false;
    bool moveRotation_ = false;
    bool queued_ = false;
};

}  // namespace cid
