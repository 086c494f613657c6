/*
 * Passes each displacement to the physics world, then keeps the sides touched and the velocity
 * achieved until the next move. Its shape follows the capsule collider's rule with the axis fixed
 * to y.
 */
#include "platform/physics/CharacterController.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cid {

CID_REGISTER_COMPONENT(CharacterController);

void CharacterController::DeclareFields(FieldSet<CharacterController>& f) {
    DeclareColliderFields(f);
    f.Add("radius", &CharacterController::radius_).Add("height", &CharacterController::height_);
    f.Add("slopeLimit", &CharacterController::slopeLimit);
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    GeometryChanged();
}

ColliderGeometry CharacterController::WorldGeometry() const {
    return CapsuleCollider::CapsuleGeometry(radius_, height_, 1, transform().lossyScale());
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    const GameObject& o = gameObject();
    // A controller that cannot move reports no contact, yet keeps the flags and velocity of its
    // last real move.
    if (!enabled() || removing() || !o.activeInHierarchy() || o.destroyed()) return CollisionFlags::None;
    const glm::vec3 before = transform().position();
    collisionFlags_ = world().Get<PhysicsWorld>().MoveController(*this, motion);
    const float dt = world().time().deltaTime;
    // Measured from the positions, so a blocked move gives a lower velocity than the motion asked
    // for.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : glm::vec3(0.0f);
    return collisionFlags_;
}

}  // namespace cid
