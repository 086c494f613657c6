#pragma once
// A box collider: `size` in the object's own axes, scaled by its placement.

#include "platform/physics/Collider.h"

namespace cid {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    ColliderGeometry WorldGeometry() const override;

    static void DeclareFields(FieldSet<BoxCollider>& f);

private:
    glm::vec3 size_{1.0f};
};

}  // namespace cid
