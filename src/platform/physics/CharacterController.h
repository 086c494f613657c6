#pragma once
// A capsule, upright along the object's y axis, that the game moves by displacements.
// Unlike a rigid body's move, Move happens at once: the capsule travels as far as
// solid colliders allow, slides along them, and the call tells which sides touched.
// It is a solid collider and its own body for trigger purposes.

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace cid {

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // Degrees: a surface at most this steep counts as ground.
    float slopeLimit = 45;

    CollisionFlags Move(const glm::vec3& motion);
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The displacement of the last move over the frame time it happened in.
    const glm::vec3& velocity() const { return velocity_; }

    ColliderGeometry WorldGeometry() const override;

    static void DeclareFields(FieldSet<CharacterController>& f);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace cid
