#pragma once
// A sphere collider. A non-uniform scale grows it by its largest axis.

#include "platform/physics/Collider.h"

namespace cid {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderGeometry WorldGeometry() const override;

    static void DeclareFields(FieldSet<SphereCollider>& f);

private:
    float radius_ = 0.5f;
};

}  // namespace cid
