/*
 * Ties a collider to the collision world: enabling registers it, disabling or destroying
 * unregisters it, and a non-zero physicsSlot_ marks the time in between. Setters store their value
 * first and then call GeometryChanged, so the world reads the new state.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cid {

Collider::~Collider() {
    // Removal runs OnDestroy first; this covers a collider dropped without its hooks.
    if (physicsSlot_) world().Get<PhysicsWorld>().Unregister(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    GeometryChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    GeometryChanged();
}

// An unregistered collider has nothing to refresh, since joining the world reads its shape, centre
// and trigger flag afresh.
void Collider::GeometryChanged() {
    if (physicsSlot_) world().Get<PhysicsWorld>().OnColliderChanged(*this);
}

glm::vec3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

Bounds Collider::bounds() const {
    const ColliderGeometry g = WorldGeometry();
    const glm::mat3 r = glm::mat3_cast(transform().rotation());
    Bounds b;
    b.center = worldCenter();
    switch (g.kind) {
        case ColliderGeometry::Kind::Sphere:
            b.extents = glm::vec3(g.radius);
            break;
        case ColliderGeometry::Kind::Capsule:
            // The segment between the end-sphere centres, projected on the world axes and grown by
            // the radius.
            b.extents = glm::abs(r[g.axis]) * g.halfHeight + glm::vec3(g.radius);
            break;
        case ColliderGeometry::Kind::Box:
            // Sums the projections of the three box axes: a cube of half size 1 turned 45 degrees
            // about y reaches about 1.41 along x and z.
            b.extents = glm::abs(r[0]) * g.halfExtents.x + glm::abs(r[1]) * g.halfExtents.y +
                        glm::abs(r[2]) * g.halfExtents.z;
            break;
    }
    return b;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && !body->removing()) return body;
    return nullptr;
}

void Collider::OnEnable() { world().Get<PhysicsWorld>().Register(*this); }
void Collider::OnDisable() { world().Get<PhysicsWorld>().Unregister(*this); }
void Collider::OnDestroy() { world().Get<PhysicsWorld>().Unregister(*this); }

}  // namespace cid
