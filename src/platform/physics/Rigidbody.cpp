/*
 * Stores move targets and queues the body with the physics world, which applies them at its next
 * step; position() and rotation() read the transform, so they do not show a request before then.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace cid {

CID_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::DeclareFields(FieldSet<Rigidbody>& f) { f.Add("isKinematic", &Rigidbody::isKinematic); }

void Rigidbody::MovePosition(const glm::vec3& position) {
    targetPosition_ = position;
    // Kept apart from the rotation flag, so either can be requested alone; a repeated call just
    // replaces the target.
    movePosition_ = true;
    world().Get<PhysicsWorld>().RequestMove(*this);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // Scales to unit length, so a quaternion of length 2 gives the same rotation as its unit form.
    targetRotation_ = glm::normalize(rotation);
    moveRotation_ = true;
    world().Get<PhysicsWorld>().RequestMove(*this);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::OnEnable() { world().Get<PhysicsWorld>().OnBodiesChanged(); }
void Rigidbody::OnDisable() { world().Get<PhysicsWorld>().OnBodiesChanged(); }
void Rigidbody::OnDestroy() { world().Get<PhysicsWorld>().OnBodiesChanged(); }

}  // namespace cid
