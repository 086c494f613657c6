#pragma once
// The collision world of one game world, on the Bullet collision library: a service of
// the world (WorldModule.h) that steps at OnPhysicsStep, made on first use.
//
// Each physics step moves the rigid bodies asked to move (sweeping and sliding them
// along solid colliders), then reports trigger enter, stay and leave for every pair of
// a trigger and another collider of which at least one side has a body. Objects moved
// through their placement simply jump there.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/core/WorldModule.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/RaycastHit.h"

namespace cid {

class World;
class GameObject;
class Collider;
class CharacterController;
class PhysicsScene;
class Rigidbody;
class TriggerReporter;

class PhysicsWorld final : public WorldModule {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void OnPhysicsStep(World& world) override;
    void OnObjectMoved(GameObject& object) override { OnTransformChanged(object); }

    // One fixed step: moves the bodies asked to move, then reports trigger enter,
    // stay and leave.
    void Step(float fixedDeltaTime);
    // An object with colliders was moved through its placement.
    void OnTransformChanged(GameObject& object);

    // The nearest solid collider along the ray within `maxDistance`.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = kAllLayers);
    // Appends the colliders that overlap the sphere, in the order they were created.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                       std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Trigger pairs overlapping at the last step.
    std::size_t triggerPairCount() const;

    // For colliders and bodies.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void OnColliderChanged(Collider& collider);
    void OnBodiesChanged();
    void RequestMove(Rigidbody& body);
    CollisionFlags MoveController(CharacterController& controller, const glm::vec3& motion);

private:
    PhysicsScene& Scene();
    void MoveBodies();

    World& world_;
    std::unique_ptr<PhysicsScene> scene_;  // made with the first collider
    std::unique_ptr<TriggerReporter> triggers_;
    std::vector<Handle<Rigidbody>> pendingMoves_, moving_;
    std::vector<std::uint32_t> solids_;
};

}  // namespace cid
