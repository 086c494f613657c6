/*
 * Describes a capsule by radius, whole height and axis, and reports changes to them through
 * GeometryChanged. The conversion to world geometry is a static function, so it works from plain
 * values without a collider.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"

namespace cid {

CID_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::DeclareFields(FieldSet<CapsuleCollider>& f) {
    DeclareColliderFields(f);
    DeclareTriggerField(f);
    f.Add("radius", &CapsuleCollider::radius_).Add("height", &CapsuleCollider::height_);
    f.Add("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::WorldGeometry() const {
    return CapsuleGeometry(radius_, height_, direction_, transform().lossyScale());
}

// With radius 0.5, height 2 and unit scale, the half height is 2 * 0.5 - 0.5 = 0.5, so the
// end-sphere centres lie 1 apart.
ColliderGeometry CapsuleCollider::CapsuleGeometry(float radius, float height, int axis, const glm::vec3& scale) {
    // Clamping also keeps the scale indices within the vector.
    axis = std::clamp(axis, 0, 2);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.axis = axis;
    g.radius = std::abs(radius) * across;
    // A capsule shorter than its diameter is a sphere.
    g.halfHeight = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - g.radius);
    return g;
}

}  // namespace cid
