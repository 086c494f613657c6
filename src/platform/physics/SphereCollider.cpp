/*
 * Supplies a sphere's settings and its size in the world: the radius, read from content or set by
 * SetRadius, is scaled anew at each WorldGeometry call.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"

namespace cid {

CID_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::DeclareFields(FieldSet<SphereCollider>& f) {
    DeclareColliderFields(f);
    DeclareTriggerField(f);
    f.Add("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

ColliderGeometry SphereCollider::WorldGeometry() const {
    const glm::vec3 s = transform().lossyScale();
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    // A negative radius counts by its size: -0.5 under a scale of (1, 3, 2) gives 1.5.
    g.radius = std::abs(radius_) * std::max({s.x, s.y, s.z});
    return g;
}

}  // namespace cid
