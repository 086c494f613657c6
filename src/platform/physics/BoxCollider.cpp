/*
 * Holds a box's size, derives its world half extents on request and reports size changes through
 * GeometryChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"

namespace cid {

CID_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::DeclareFields(FieldSet<BoxCollider>& f) {
    DeclareColliderFields(f);
    DeclareTriggerField(f);
    f.Add("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::WorldGeometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    // The absolute value keeps extents positive under mirroring: size 2 at scale -3 gives 3.
    g.halfExtents = glm::abs(size_ * transform().lossyScale()) * 0.5f;
    return g;
}

}  // namespace cid
