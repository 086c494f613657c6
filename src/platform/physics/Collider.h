#pragma once
// A solid or trigger volume on a scene object. It takes part in the collision world
// while it is enabled on an object active in the scene. Its "body" is the rigid body or
// character controller on its object or nearest ancestor, if any: a trigger reacts
// only to pairs in which at least one side has a body.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderGeometry.h"

namespace cid {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world box around the shape at its current placement.
    Bounds bounds() const;
    // The rigid body on this object or its nearest ancestor with one.
    Rigidbody* attachedRigidbody() const;

    // The shape at world scale (the placement's lossy scale applied), in its own axes.
    virtual ColliderGeometry WorldGeometry() const = 0;
    glm::vec3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    template <typename T>
    static void DeclareColliderFields(FieldSet<T>& f) {
        f.Add("center", &Collider::center_);
    }
    template <typename T>
    static void DeclareTriggerField(FieldSet<T>& f) {
        f.Add("isTrigger", &Collider::isTrigger_);
    }
    // Size fields changed after the collider joined the collision world.
    void GeometryChanged();

    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;

private:
    friend class PhysicsScene;
    std::uint32_t physicsSlot_ = 0;   // 1 + the collision world's slot; 0 while not in it
    std::uint32_t physicsOrder_ = 0;  // creation number in the collision world, for report order
};

}  // namespace cid
