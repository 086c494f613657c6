/*
 * Keeps a lazily made collision scene in step with colliders and bodies, and runs moves and
 * queries against it. Rigid body moves wait in a queue until the step, which applies them first so
 * that trigger pairs are found at the new placements; controller moves, rays and sphere tests run
 * at once. Collider changes are only marked in the scene, so each path that sweeps or queries it
 * calls Sync beforehand.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerReporter.h"

namespace cid {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Rigid bodies do not tell ground from walls; any value serves.
constexpr float kBodyGroundCos = 0.7071f;

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), triggers_(std::make_unique<TriggerReporter>()) {}

// Defined here because the header only forward declares the two types held by unique_ptr, and
// deleting them needs their full definitions.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsScene& PhysicsWorld::Scene() {
    if (!scene_) scene_ = std::make_unique<PhysicsScene>();
    return *scene_;
}

void PhysicsWorld::OnPhysicsStep(World& world) { Step(world.time().fixedDeltaTime); }

void PhysicsWorld::Step(float) {
    // Comes before the scene test, so bodies still reach their targets in a world that has no
    // colliders.
    if (!pendingMoves_.empty()) MoveBodies();
    if (!scene_) return;
    scene_->Sync();
    scene_->Tidy();
    triggers_->Step(*scene_);
}

void PhysicsWorld::MoveBodies() {
    // The swap leaves the queue empty, so a request made during the loop waits for the next step
    // instead of growing the vector being walked.
    moving_.swap(pendingMoves_);
    for (const Handle<Rigidbody>& handle : moving_) {
        Rigidbody* body = handle.get();
        if (!body) continue;
        const bool position = std::exchange(body->movePosition_, false);
        const bool rotation = std::exchange(body->moveRotation_, false);
        // Cleared before the test below: a body skipped as inactive loses this request but can
        // queue again later.
        body->queued_ = false;
        GameObject& o = body->gameObject();
        if (body->removing() || !o.activeInHierarchy() || o.destroyed()) continue;
        if (position) {
            const glm::vec3 from = o.transform().position();
            glm::vec3 to = body->targetPosition_;
            if (!body->isKinematic && scene_) {
                // Repeated for each body, since one moved earlier in this loop may have left its
                // colliders marked, and the sweep must meet them at their new place.
                scene_->Sync();
                solids_.clear();
                scene_->BodySolids(*body, o, solids_);
                CollisionFlags flags = CollisionFlags::None;
                // Slide returns a displacement, not a position: from x = 0 towards x = 5, if 3 is
                // all it allows, the body ends at x = 3.
                if (!solids_.empty()) to = from + scene_->Slide(solids_, body, to - from, kBodyGroundCos, flags);
            }
            o.transform().SetPosition(to);
        }
        if (rotation) o.transform().SetRotation(body->targetRotation_);
    }
    moving_.clear();
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& controller, const glm::vec3& motion) {
    Transform& t = controller.transform();
    CollisionFlags flags = CollisionFlags::None;
    // Without a registration there is no slot to sweep, so the full motion is applied and no side
    // is reported.
    if (!PhysicsScene::Registered(controller)) {
        t.SetPosition(t.position() + motion);
        return flags;
    }
    PhysicsScene& scene = Scene();
    scene.Sync();
    const std::uint32_t slot = PhysicsScene::SlotOf(controller);
    // A limit of 60 degrees gives 0.5, so a larger limit lowers the threshold and lets steeper
    // surfaces count as ground.
    const float groundCos = std::cos(controller.slopeLimit * kDegrees);
    t.SetPosition(t.position() + scene.Slide({&slot, 1}, &controller, motion, groundCos, flags));
    return flags;
}

void PhysicsWorld::OnTransformChanged(GameObject& object) {
    // Moves of objects with renderers filed as still come here too.
    if (scene_ && object.hasColliders()) scene_->MarkObjectDirty(object);
}

void PhysicsWorld::Register(Collider& collider) {
    if (!PhysicsScene::Registered(collider)) Scene().Add(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (scene_ && PhysicsScene::Registered(collider)) scene_->Remove(collider);
}

void PhysicsWorld::OnColliderChanged(Collider& collider) {
    if (scene_ && PhysicsScene::Registered(collider)) scene_->MarkDirty(collider);
}

void PhysicsWorld::OnBodiesChanged() {
    if (scene_) scene_->BodiesChanged();
}

void PhysicsWorld::RequestMove(Rigidbody& body) {
    // One entry per body however often it asks; MoveBodies reads the latest targets from the body
    // itself.
    if (body.queued_) return;
    body.queued_ = true;
    pendingMoves_.emplace_back(body);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask) {
    if (!scene_) return false;
    scene_->Sync();
    return scene_->Raycast(origin, direction, maxDistance, hit, layerMask);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 std::uint32_t layerMask, bool hitTriggers) {
    if (!scene_) return;
    scene_->Sync();
    scene_->OverlapSphere(center, radius, out, layerMask, hitTriggers);
}

std::size_t PhysicsWorld::triggerPairCount() const { return triggers_->pairCount(); }

}  // namespace cid
