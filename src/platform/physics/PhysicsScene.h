#pragma once
// The Bullet side of a physics world: one collision object per enabled collider, sweeps
// and shape tests. Internal to the physics folder; game code reaches it only through
// PhysicsWorld.
//
// Solid colliders live in a collision world used for sweeps and rays; it never builds
// pairs, since solids never report to each other. Triggers live in a tree of their own.
// A step's pairs come from the colliders that have a body: each one asks the trigger
// tree (and a trigger with a body also asks the solids) what overlaps it, so pairs of
// colliders without a body are never even looked at, and however many still colliders
// a scene has, they cost nothing per step. Bounds are recomputed only for colliders
// whose placement, size or body changed.

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/core/Handle.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerPair.h"

namespace cid {

class Behaviour;
class Collider;
class Component;
struct TypeInfo;
class GameObject;

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkDirty(Collider& collider);
    void MarkObjectDirty(GameObject& object);
    void BodiesChanged() { reattach_ = true; }
    // Brings the collision world up to date with every change since the last call.
    void Sync();
    // Once a step: re-files a few solids from the top of their tree, so that the tree
    // keeps its shape while bodies move far from where they were first filed.
    void Tidy();

    // Moves the shapes in `slots` together by up to `motion`, stopping at solid
    // colliders not carried by `body` and sliding along them. Returns the displacement
    // made; `flags` gathers the sides hit (ground: normals within `groundCos` of up).
    glm::vec3 Slide(std::span<const std::uint32_t> slots, const Behaviour* body, glm::vec3 motion, float groundCos,
                    CollisionFlags& flags);
    // The solid colliders moved by `body`, on `object` and its descendants.
    void BodySolids(const Behaviour& body, const GameObject& object, std::vector<std::uint32_t>& out) const;
    static std::uint32_t SlotOf(const Collider& collider);
    static bool Registered(const Collider& collider);

    // Every trigger pair overlapping now (unsorted).
    void FindTriggerPairs(std::vector<TriggerPair>& out);
    // The collider behind a slot if it is still the registration `sequence` and takes
    // part in physics now (enabled, active, not being removed); otherwise nullptr.
    Collider* LiveCollider(std::uint32_t slot, std::uint32_t sequence) const;
    GameObject* BodyObject(std::uint32_t slot) const { return entries_[slot]->bodyObject.get(); }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask);
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                       bool hitTriggers);

    static constexpr std::uint32_t kNoBody = 0xffffffffu;

    // What a step reads of every moving collider comes first, in the entry's first cache
    // lines; the shape and the rest follow.
    struct Entry {
        Collider* collider = nullptr;  // nullptr while the slot is free
        std::uint32_t sequence = 0;    // registration number; 0 while free
        std::uint32_t bodyIndex = kNoBody;  // position in the list of colliders with a body
        const Behaviour* body = nullptr;
        btConvexShape* convex = nullptr;
        btDbvtNode* leaf = nullptr;  // in the trigger tree
        bool trigger = false;        // where it is: the trigger tree or the solid world
        bool dirty = false;
        btVector3 aabbMin, aabbMax;
        btVector3 filedMin, filedMax;  // the box it is filed under in its tree: aabb and room ahead
        btCollisionObject object;
        Handle<GameObject> bodyObject;
        ColliderGeometry geometry;
        std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShapeX, btCapsuleShape, btCapsuleShapeZ>
            shape;
    };

    const Entry& EntryAt(int slot) const { return *entries_[static_cast<std::size_t>(slot)]; }
    static bool IsLive(const Entry& e);

private:
    void Attach(Entry& e);
    void Refresh(Entry& e);
    void BuildShape(Entry& e);
    void PlaceObject(Entry& e);
    void Insert(Entry& e);
    void Extract(Entry& e);
    void UpdateBodyList(Entry& e, std::uint32_t slot);
    void TriggersAround(const Entry& e);
    // Appends to candidates_ the solids whose filed boxes touch a box.
    void SolidsAround(const btVector3& lo, const btVector3& hi);
    // The component as a collider when its type is one already registered: cheaper
    // than a dynamic cast on every move.
    Collider* AsCollider(Component& component) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btDbvt triggerTree_;
    btNodeStack treeStack_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::uint32_t> bodyEntries_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<const TypeInfo*> colliderTypes_;
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> candidates_;
    std::uint32_t nextSequence_ = 0;
    std::uint32_t nextOrder_ = 0;
    bool reattach_ = false;
};

}  // namespace cid
