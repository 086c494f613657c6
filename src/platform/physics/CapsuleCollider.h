#pragma once
// A capsule collider: `height` is the whole length, end caps included, along
// `direction` (0 x, 1 y, 2 z). The axis' scale stretches the height; the larger of
// the other two scales the radius.

#include "platform/physics/Collider.h"

namespace cid {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderGeometry WorldGeometry() const override;
    // The same rule for any capsule, character controllers included.
    static ColliderGeometry CapsuleGeometry(float radius, float height, int axis, const glm::vec3& scale);

    static void DeclareFields(FieldSet<CapsuleCollider>& f);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace cid
