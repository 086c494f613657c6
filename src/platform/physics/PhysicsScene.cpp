/*
 * Files colliders in Bullet's collision structures and answers sweeps, rays and overlap questions
 * about them. Solids live in the collision world's broadphase and triggers in a separate tree;
 * both lead back to an entry through its slot number. Changes to a registered collider are only
 * marked, and Sync applies them, so queries made before it see the old placement. Slide returns a
 * displacement and leaves the entries where they were. Queries share candidates_ and treeStack_ as
 * scratch space, so they must not nest or run at the same time.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cid {
namespace {

// The solid world's groups: solids never pair with each other; queries find them.
constexpr int kSolid = 1 << 0;
constexpr int kQuery = 1 << 1;

// The collision world only hands out sweeps and rays here; the dispatcher's pools of
// contact manifolds stay unused, so keep them small.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
    return info;
}

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The pointer carries the slot number itself, not an address, so it may be read back through
// DataSlot but not dereferenced.
void* SlotData(std::uint32_t slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)); }
std::uint32_t DataSlot(const void* data) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)); }

// Gap kept between a moved shape and what stopped it, so the next sweep starts clear.
constexpr float kSkin = 0.01f;
// Bounds the sweeps of one move; motion still left after the last contact is dropped.
constexpr int kMaxSlides = 4;
// A hit whose normal does not oppose the motion by at least this much is a graze.
constexpr float kApproach = 1e-3f;
// Room kept around a swept box when picking what to cast against: shapes that close
// may still report a touch.
constexpr float kSweepPad = 0.05f;

// A collider that moved out of the box it is filed under in a tree is filed again with
// room ahead along its last motion (up to a few steps of it), so that one that keeps
// going is filed again every few steps rather than every step.
constexpr float kAheadSteps = 8;
constexpr float kMinAhead = 1;

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return outerLo.x() <= lo.x() && outerLo.y() <= lo.y() && outerLo.z() <= lo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

// Stretches the box on the side it moves toward, axis by axis, judging the motion by its low
// corner. A box 2 wide that moved 0.1 gets 0.8 of extra room; one that jumped 5 would ask for 40
// and is held to 2, its own width.
void GrowAhead(const btVector3& previousLo, btVector3& lo, btVector3& hi) {
    for (int i = 0; i < 3; ++i) {
        const float room = std::max(hi.m_floats[i] - lo.m_floats[i], kMinAhead);
        const float ahead = std::clamp((lo.m_floats[i] - previousLo.m_floats[i]) * kAheadSteps, -room, room);
        if (ahead > 0) hi.m_floats[i] += ahead;
        else lo.m_floats[i] += ahead;
    }
}

// Asks for a signed distance, negative when the shapes sink into each other. This is the slow path
// that Overlap takes when the distance between cores gives no answer.
bool DeepOverlap(const PhysicsScene::Entry& a, const PhysicsScene::Entry& b) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(a.convex, b.convex, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a.object.getWorldTransform();
    input.m_transformB = b.object.getWorldTransform();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance < 0;
}

// Bullet's convex shapes are cores grown by a margin (a sphere is a point grown by its
// radius), so two shapes overlap when their cores are closer than the two margins.
// The distance between cores needs no penetration depth, which is the costly part.
bool Overlap(const PhysicsScene::Entry& a, const PhysicsScene::Entry& b) {
    if (!TestAabbAgainstAabb2(a.aabbMin, a.aabbMax, b.aabbMin, b.aabbMax)) return false;
    const btTransform& ta = a.object.getWorldTransform();
    const btTransform& tb = b.object.getWorldTransform();
    btGjkEpaSolver2::sResults result;
    // For spheres of radius 0.5 and 0.7 the cores are their centres, so they overlap when these
    // are less than 1.2 apart. Exact touching does not count.
    if (btGjkEpaSolver2::Distance(a.convex, ta, b.convex, tb, ta.getOrigin() - tb.getOrigin(), result))
        return result.distance < a.convex->getMargin() + b.convex->getMargin();
    // Cores that already penetrate settle the question; any other failure of the solver goes on to
    // the slower test.
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return DeepOverlap(a, b);
}

// Bit n of the mask stands for layer n, so a mask of 8 lets layer 3 through alone.
bool OnLayer(const Collider& c, std::uint32_t layerMask) {
    return ((layerMask >> c.gameObject().layer()) & 1u) != 0;
}

// Keeps the nearest hit that opposes the motion; grazing and parting contacts let the
// shape go on.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    explicit SweepCallback(const btVector3& direction)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), direction_(direction) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? hit.m_hitNormalLocal
                                               : hit.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                     hit.m_hitNormalLocal;
        // Head-on contact gives a dot of -1, motion along a surface gives 0 and a parting contact
        // is positive. Leaving without calling the base class keeps the closest fraction as it
        // was, so a floor underfoot does not hold back a shape walking over it.
        if (n.dot(direction_) > -kApproach) return 1;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
    }

private:
    btVector3 direction_;
};

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const PhysicsScene& scene, const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : ClosestRayResultCallback(from, to), scene_(scene), layerMask_(layerMask) {
        // Bullet's filter needs a match in both directions. Solids are added with group kSolid and
        // mask kQuery, so the ray carries the mirrored pair.
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolid;
    }
    // Disabled colliders and those off the mask are dropped before the exact test. Rejecting them
    // after it would let a nearer one hide a valid hit behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsScene::Entry& e = scene_.EntryAt(object->getUserIndex());
        return PhysicsScene::IsLive(e) && OnLayer(*e.collider, layerMask_);
    }

private:
    const PhysicsScene& scene_;
    std::uint32_t layerMask_;
};

// Gathers the slots of solids whose broadphase leaves touch a box.
struct SolidCollector : btDbvt::ICollide {
    // Results are appended, never cleared here, so one list can gather from several trees.
    explicit SolidCollector(std::vector<std::uint32_t>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out.push_back(static_cast<std::uint32_t>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex()));
    }
    std::vector<std::uint32_t>& out;
};

// Gathers the slots of triggers whose bounds touch a box.
struct TriggerCollector : btDbvt::ICollide {
    explicit TriggerCollector(std::vector<std::uint32_t>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override { out.push_back(DataSlot(leaf->data)); }
    std::vector<std::uint32_t>& out;
};

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(SmallPools()), dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
    // Only colliders that moved get new bounds (see Sync); the world must not refresh all.
    world_.setForceUpdateAllAabbs(false);
    // Solids never pair, so the broadphase is never asked for pairs: keep it from
    // looking for them whenever a solid moves.
    broadphase_.m_deferedcollide = true;
    // Moved colliders are filed with room ahead here (see Refresh), not by the broadphase.
    broadphase_.setVelocityPrediction(0);
    // Re-file a moved box from a few levels above it rather than from the top of the
    // tree: the cost of a move then does not grow with the number of solids.
    broadphase_.m_sets[0].m_lkhd = -1;
}

// The collision world holds bare pointers to objects inside the entries, so solids still
// registered are taken out before any member is destroyed. Triggers were never added to it.
PhysicsScene::~PhysicsScene() {
    for (auto& e : entries_)
        if (e->collider && !e->trigger) world_.removeCollisionObject(&e->object);
}

// Being filed in a tree does not mean a collider counts at this moment, so queries check its state
// and its object's state when they use it.
bool PhysicsScene::IsLive(const Entry& e) {
    const Collider* c = e.collider;
    if (!c || !c->enabled() || c->removing()) return false;
    const GameObject& o = c->gameObject();
    return o.activeInHierarchy() && !o.destroyed();
}

// The collider must be registered: a slot of 0 would wrap round to a huge index.
std::uint32_t PhysicsScene::SlotOf(const Collider& collider) { return collider.physicsSlot_ - 1; }

bool PhysicsScene::Registered(const Collider& collider) { return collider.physicsSlot_ != 0; }

// Slots are reused, so the sequence number tells whether this one still holds the same
// registration. Remove sets it to 0 and Add gives a fresh number.
Collider* PhysicsScene::LiveCollider(std::uint32_t slot, std::uint32_t sequence) const {
    const Entry& e = *entries_[slot];
    return e.sequence == sequence && IsLive(e) ? e.collider : nullptr;
}

// Compares the component's type record with those Add has met, which spares a dynamic_cast per
// component. A collider type that was never added is not recognised; the callers here look for
// registered colliders, so that is enough.
Collider* PhysicsScene::AsCollider(Component& component) const {
    const TypeInfo* type = &component.type();
    for (const TypeInfo* known : colliderTypes_)
        if (known == type) return static_cast<Collider*>(&component);
    return nullptr;
}

void PhysicsScene::Add(Collider& collider) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        // Entries are allocated one by one because Bullet keeps pointers to the object and shape
        // inside them, which must stay put when the vector grows.
        entries_.push_back(std::make_unique<Entry>());
    }
    if (std::find(colliderTypes_.begin(), colliderTypes_.end(), &collider.type()) == colliderTypes_.end())
        colliderTypes_.push_back(&collider.type());
    Entry& e = *entries_[slot];
    e.collider = &collider;
    e.sequence = ++nextSequence_;
    // Remove leaves this number alone, so a collider that is disabled and enabled again keeps its
    // place in the report order.
    if (!collider.physicsOrder_) collider.physicsOrder_ = ++nextOrder_;
    e.dirty = false;
    collider.physicsSlot_ = slot + 1;
    collider.gameObject().SetHasColliders(true);
    // Lets a Bullet hit lead back to its entry.
    e.object.setUserIndex(static_cast<int>(slot));
    e.geometry = collider.WorldGeometry();
    BuildShape(e);
    PlaceObject(e);
    Attach(e);
    UpdateBodyList(e, slot);
    // Insert chooses the structure by this flag and measures the box from the shape and placement
    // set above, so it has to come last.
    e.trigger = collider.isTrigger();
    Insert(e);
}

void PhysicsScene::Remove(Collider& collider) {
    const std::uint32_t slot = SlotOf(collider);
    Entry& e = *entries_[slot];
    // Must run while the entry still says how it was filed and still has its shape.
    Extract(e);
    e.collider = nullptr;
    e.sequence = 0;
    e.body = nullptr;
    e.bodyObject.reset();
    // With the body cleared, this takes the slot out of bodyEntries_.
    UpdateBodyList(e, slot);
    // The slot may still stand in dirty_; Sync passes over it, as the entry is empty or, if
    // reused, not dirty until marked again.
    e.dirty = false;
    e.convex = nullptr;
    e.shape.emplace<std::monostate>();
    collider.physicsSlot_ = 0;
    freeSlots_.push_back(slot);

    // The slot number is already cleared, so the loop counts just the object's other registered
    // colliders.
    GameObject& o = collider.gameObject();
    bool others = false;
    for (const auto& c : o.components())
        if (const Collider* other = AsCollider(*c); other && other->physicsSlot_) others = true;
    o.SetHasColliders(others);
}

void PhysicsScene::Insert(Entry& e) {
    e.convex->getAabb(e.object.getWorldTransform(), e.aabbMin, e.aabbMax);
    // The filed box is the one the tree holds. It starts equal to the exact box, and Refresh may
    // later make it larger.
    e.filedMin = e.aabbMin;
    e.filedMax = e.aabbMax;
    const auto slot = static_cast<std::uint32_t>(e.object.getUserIndex());
    if (e.trigger) e.leaf = triggerTree_.insert(btDbvtVolume::FromMM(e.aabbMin, e.aabbMax), SlotData(slot));
    else world_.addCollisionObject(&e.object, kSolid, kQuery);
}

void PhysicsScene::Extract(Entry& e) {
    if (e.trigger) {
        triggerTree_.remove(e.leaf);
        e.leaf = nullptr;
    } else {
        world_.removeCollisionObject(&e.object);
    }
}

// Keeps bodyEntries_ in step with e.body. A slot leaves by having the last one moved into its
// place, so removal is quick but the list has no lasting order.
void PhysicsScene::UpdateBodyList(Entry& e, std::uint32_t slot) {
    const bool listed = e.bodyIndex != kNoBody;
    if (e.body && !listed) {
        e.bodyIndex = static_cast<std::uint32_t>(bodyEntries_.size());
        bodyEntries_.push_back(slot);
    } else if (!e.body && listed) {
        const std::uint32_t moved = bodyEntries_.back();
        bodyEntries_[e.bodyIndex] = moved;
        entries_[moved]->bodyIndex = e.bodyIndex;
        bodyEntries_.pop_back();
        // Has to follow the move: when the slot leaving is itself the last, entries_[moved] is
        // this entry and has just been given its old index.
        e.bodyIndex = kNoBody;
    }
}

void PhysicsScene::MarkDirty(Collider& collider) {
    Entry& e = *entries_[SlotOf(collider)];
    // The flag keeps a collider that changes several times between two Syncs from being refreshed
    // more than once.
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(SlotOf(collider));
}

void PhysicsScene::MarkObjectDirty(GameObject& object) {
    for (const auto& c : object.components())
        if (Collider* collider = AsCollider(*c); collider && collider->physicsSlot_) MarkDirty(*collider);
}

void PhysicsScene::Sync() {
    // Looks at every registered entry, not just the dirty ones, because a body on an ancestor can
    // decide for many colliders below it. It runs first and leaves the boxes alone; those are
    // renewed in the loop after it.
    if (reattach_) {
        reattach_ = false;
        for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
            Entry& e = *entries_[slot];
            if (!e.collider) continue;
            Attach(e);
            UpdateBodyList(e, slot);
        }
    }
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        Entry& e = *entries_[dirty_[i]];
        if (!e.collider || !e.dirty) continue;
        e.dirty = false;
        Refresh(e);
    }
    dirty_.clear();
}

// Improves the tree a little at a time by filing some leaves again: one plus a hundredth of them,
// so 3 for 250 solids.
void PhysicsScene::Tidy() {
    btDbvt& solids = broadphase_.m_sets[0];
    solids.optimizeIncremental(1 + solids.m_leaves / 100);
}

// Finds the nearest controller or rigid body, starting at the collider's own object and going up.
// On one object the first in component order wins, and a body being removed is passed over. When
// none is found, the body stays null.
void PhysicsScene::Attach(Entry& e) {
    e.body = nullptr;
    e.bodyObject.reset();
    for (Transform* t = &e.collider->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components()) {
            Component* comp = c.get();
            if (!dynamic_cast<CharacterController*>(comp) && !dynamic_cast<Rigidbody*>(comp)) continue;
            const auto* body = static_cast<const Behaviour*>(comp);
            if (body->removing()) continue;
            e.body = body;
            e.bodyObject = Handle<GameObject>(o);
            return;
        }
    }
}

void PhysicsScene::Refresh(Entry& e) {
    const ColliderGeometry g = e.collider->WorldGeometry();
    // Moving or turning alone leaves the geometry equal, so the shape is rebuilt just when its
    // size, kind or axis changed.
    if (!(g == e.geometry)) {
        e.geometry = g;
        BuildShape(e);
    }
    PlaceObject(e);
    if (e.collider->isTrigger() != e.trigger) {
        // Extract must see the old flag to take the entry out of the structure it is in; Insert
        // then files it by the new one.
        Extract(e);
        e.trigger = e.collider->isTrigger();
        Insert(e);
        return;
    }
    const btVector3 previousLo = e.aabbMin;
    e.convex->getAabb(e.object.getWorldTransform(), e.aabbMin, e.aabbMax);
    // The tree needs no change while the collider stays in its filed box. The exact box is already
    // up to date, and the overlap tests use that one.
    if (Inside(e.aabbMin, e.aabbMax, e.filedMin, e.filedMax)) return;
    e.filedMin = e.aabbMin;
    e.filedMax = e.aabbMax;
    GrowAhead(previousLo, e.filedMin, e.filedMax);
    if (e.trigger) {
        btDbvtVolume volume = btDbvtVolume::FromMM(e.filedMin, e.filedMax);
        triggerTree_.update(e.leaf, volume);
    } else {
        broadphase_.setAabb(e.object.getBroadphaseHandle(), e.filedMin, e.filedMax, &dispatcher_);
    }
}

// Bullet's broadphase spreads its solids over two trees, so both are searched. Slots are added to
// candidates_, which the caller clears when it wants a fresh list.
void PhysicsScene::SolidsAround(const btVector3& lo, const btVector3& hi) {
    SolidCollector collect(candidates_);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvt& set : broadphase_.m_sets) set.collideTVNoStackAlloc(set.m_root, volume, treeStack_, collect);
}

void PhysicsScene::BuildShape(Entry& e) {
    const ColliderGeometry& g = e.geometry;
    // The least half extent or radius, so that a size of zero still makes a usable shape.
    constexpr float kMin = 1e-4f;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box: {
            const glm::vec3 half = glm::max(g.halfExtents, glm::vec3(kMin));
            // The margin is a fifth of the smallest half extent, up to 0.04: a half extent of 0.1
            // gives 0.02, and 1 gives 0.04.
            auto& box = e.shape.emplace<btBoxShape>(ToBt(half));
            // Bullet rounds a box's edges by its margin; keep that small next to the box.
            box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            e.convex = &box;
            break;
        }
        case ColliderGeometry::Kind::Sphere:
            e.convex = &e.shape.emplace<btSphereShape>(std::max(g.radius, kMin));
            break;
        case ColliderGeometry::Kind::Capsule: {
            // Bullet measures a capsule's height between its end-sphere centres, hence twice the
            // half height without the caps.
            const float r = std::max(g.radius, kMin), h = 2 * g.halfHeight;
            if (g.axis == 0) e.convex = &e.shape.emplace<btCapsuleShapeX>(r, h);
            else if (g.axis == 2) e.convex = &e.shape.emplace<btCapsuleShapeZ>(r, h);
            else e.convex = &e.shape.emplace<btCapsuleShape>(r, h);
            break;
        }
    }
    // Emplacing destroyed the previous shape, so the object must be pointed at the new one.
    e.object.setCollisionShape(e.convex);
}

void PhysicsScene::PlaceObject(Entry& e) {
    const Transform& t = e.collider->transform();
    const glm::quat q = t.rotation();
    // The collider's centre offset goes into the origin, so the shape itself stays centred on
    // zero.
    e.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(e.collider->worldCenter())));
}

// Collects the live solids that move with a body by walking the object and all its descendants.
// Comparing e.body leaves out colliders that belong to another body further down.
void PhysicsScene::BodySolids(const Behaviour& body, const GameObject& object, std::vector<std::uint32_t>& out) const {
    for (const auto& c : object.components()) {
        const Collider* collider = AsCollider(*c);
        if (!collider || !collider->physicsSlot_ || collider->isTrigger()) continue;
        const Entry& e = *entries_[SlotOf(*collider)];
        if (e.body == &body && IsLive(e)) out.push_back(SlotOf(*collider));
    }
    for (const Transform* child : object.transform().children()) BodySolids(body, child->gameObject(), out);
}

// Sweeps the shapes together, goes up to the nearest contact, turns the remaining motion along
// that surface and repeats. The caller gets the total displacement to apply. Contacts are added to
// flags, which is not cleared here.
glm::vec3 PhysicsScene::Slide(std::span<const std::uint32_t> slots, const Behaviour* body, glm::vec3 motion,
                              float groundCos, CollisionFlags& flags) {
    glm::vec3 moved(0.0f);
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < 1e-6f) break;
        const glm::vec3 dir = motion / length;
        float fraction = 1;
        btVector3 normal(0, 0, 0);
        for (std::uint32_t slot : slots) {
            const Entry& e = *entries_[slot];
            btTransform from = e.object.getWorldTransform();
            from.setOrigin(from.getOrigin() + ToBt(moved));
            btTransform to = from;
            to.setOrigin(from.getOrigin() + ToBt(motion));
            // What the swept box touches; usually nothing, and then no sweep is needed.
            btVector3 lo = e.aabbMin + ToBt(moved), hi = e.aabbMax + ToBt(moved);
            lo.setMin(lo + ToBt(motion));
            hi.setMax(hi + ToBt(motion));
            candidates_.clear();
            SolidsAround(lo, hi);
            lo -= btVector3(kSweepPad, kSweepPad, kSweepPad);
            hi += btVector3(kSweepPad, kSweepPad, kSweepPad);
            // One callback per shape finds that shape's nearest hit; the comparison after the loop
            // keeps the nearest over all shapes, so they all travel the same distance.
            SweepCallback hit(ToBt(dir));
            for (std::uint32_t other : candidates_) {
                Entry& o = *entries_[other];
                // Solids of the moving body itself are skipped, or its own parts would block it.
                if ((body && o.body == body) || !TestAabbAgainstAabb2(lo, hi, o.aabbMin, o.aabbMax) || !IsLive(o))
                    continue;
                btCollisionWorld::objectQuerySingle(e.convex, from, to, &o.object, o.convex, o.object.getWorldTransform(),
                                                    hit, 0);
            }
            if (hit.hasHit() && hit.m_closestHitFraction < fraction) {
                fraction = hit.m_closestHitFraction;
                normal = hit.m_hitNormalWorld;
            }
        }
        if (fraction >= 1) {
            moved += motion;
            break;
        }
        // A hit halfway along a motion of 2 allows 0.99 instead of 1. Closer than the gap, the
        // travel is 0 and the shape is not pushed back.
        const float travel = std::max(0.0f, fraction * length - kSkin);
        moved += dir * travel;
        const glm::vec3 n = glm::normalize(ToGlm(normal));
        // With groundCos at 0.707, surfaces sloping up to 45 degrees count as ground, the same
        // range overhead as a ceiling, and the rest as sides.
        if (n.y >= groundCos) flags |= CollisionFlags::Below;
        else if (n.y <= -groundCos) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
        motion -= dir * travel;
        // Takes out the part of the motion that runs into the surface: (1, -1, 0) on a level floor
        // becomes (1, 0, 0).
        motion -= n * glm::dot(motion, n);
    }
    return moved;
}

// Clears candidates_ first, unlike SolidsAround, so a query that wants both must call this one
// before it.
void PhysicsScene::TriggersAround(const Entry& e) {
    candidates_.clear();
    TriggerCollector collect(candidates_);
    triggerTree_.collideTVNoStackAlloc(triggerTree_.m_root, btDbvtVolume::FromMM(e.aabbMin, e.aabbMax), treeStack_,
                                       collect);
}

// Starts from the colliders that have a body, so a pair with none on either side is never tested.
// Pairs are appended to out.
void PhysicsScene::FindTriggerPairs(std::vector<TriggerPair>& out) {
    const auto side = [&](std::uint32_t slot) {
        const Entry& e = *entries_[slot];
        return TriggerPair::Side{slot, e.collider->physicsOrder_, e.sequence};
    };
    for (std::uint32_t slot : bodyEntries_) {
        const Entry& e = *entries_[slot];
        if (!IsLive(e)) continue;
        TriggersAround(e);
        for (std::uint32_t other : candidates_) {
            const Entry& t = *entries_[other];
            // Colliders of one body do not trigger each other; the null test keeps a trigger
            // without a body in play.
            if (other == slot || (t.body && t.body == e.body) || !IsLive(t)) continue;
            // Two triggers with bodies find each other: keep the pair once.
            if (e.trigger && t.body && e.collider->physicsOrder_ > t.collider->physicsOrder_) continue;
            if (Overlap(e, t)) out.push_back(TriggerPair::Make(side(slot), side(other)));
        }
        if (!e.trigger) continue;
        // A trigger with a body also meets the solids without one (solids with a body
        // find it in the trigger tree themselves).
        candidates_.clear();
        SolidsAround(e.aabbMin, e.aabbMax);
        for (std::uint32_t other : candidates_) {
            const Entry& s = *entries_[other];
            if (s.body || !IsLive(s)) continue;
            if (Overlap(e, s)) out.push_back(TriggerPair::Make(side(slot), side(other)));
        }
    }
}

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused too. On every false
    // return, hit is left untouched.
    if (length < 1e-12f || !(maxDistance > 0)) return false;
    const glm::vec3 to = origin + direction / length * maxDistance;
    RayCallback ray(*this, ToBt(origin), ToBt(to), layerMask);
    world_.rayTest(ToBt(origin), ToBt(to), ray);
    if (!ray.hasHit()) return false;
    hit.collider = EntryAt(ray.m_collisionObject->getUserIndex()).collider;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = ToGlm(ray.m_hitNormalWorld);
    // The ray is exactly maxDistance long whatever the length of direction, so a fraction of 0.25
    // over 20 means a distance of 5.
    hit.distance = ray.m_closestHitFraction * maxDistance;
    return true;
}

void PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 std::uint32_t layerMask, bool hitTriggers) {
    // The probe is never registered; it just gives Overlap and TriggersAround a shape, a placement
    // and a box to work with.
    Entry probe;
    probe.convex = &probe.shape.emplace<btSphereShape>(std::max(radius, 1e-4f));
    probe.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    probe.convex->getAabb(probe.object.getWorldTransform(), probe.aabbMin, probe.aabbMax);
    if (hitTriggers) {
        TriggersAround(probe);
    } else {
        candidates_.clear();
    }
    SolidsAround(probe.aabbMin, probe.aabbMax);
    // Everything found is a registered collider.
    std::sort(candidates_.begin(), candidates_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return entries_[a]->collider->physicsOrder_ < entries_[b]->collider->physicsOrder_;
    });
    // The sort above makes the results follow creation order instead of the layout of the trees.
    for (std::uint32_t slot : candidates_) {
        const Entry& e = *entries_[slot];
        if (!IsLive(e) || !OnLayer(*e.collider, layerMask)) continue;
        if (Overlap(probe, e)) out.push_back(e.collider);
    }
}

}  // namespace cid
