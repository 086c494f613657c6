#include "platform/physics/PhysicsWorld.h"

namespace cid {

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) { (void)world_; }
void PhysicsWorld::OnTransformChanged(GameObject&) {}

}  // namespace cid
