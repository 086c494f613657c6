#pragma once
// The collision world of one game world, on the Bullet collision library.

#include <memory>

namespace cid {

class World;
class GameObject;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

    // One fixed step: moves the bodies asked to move, then reports trigger enter,
    // stay and leave.
    void Step(float fixedDeltaTime);
    // An object with colliders was moved through its placement.
    void OnTransformChanged(GameObject& object);

private:
    World& world_;
};

}  // namespace cid
