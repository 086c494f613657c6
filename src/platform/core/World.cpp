/*
 * Runs a scene: it owns the objects and services, advances them one frame per Step, and carries
 * each object from creation to removal. Waking, enabling and disabling call behaviour hooks at
 * once, while Start waits for the next start pass and Destroy only marks and queues until the end
 * of the frame. The name, tag and type indexes, the scene order and the per-hook lists are all
 * derived from the object tree. Hooks may change that tree while it is being walked, which is why
 * loops go by index, handles guard references and queues are swapped before they are read.
 */
#include "platform/core/World.h"

#include <chrono>
#include <utility>

#include "platform/core/Collaborators.h"

namespace cid {
namespace {

World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}

// The cast is unchecked: every component in a world is taken to be a Behaviour.
Behaviour& AsBehaviour(Component& c) { return static_cast<Behaviour&>(c); }

// Stores the object's position in its list in `slot`, so IndexRemove needs no search. The third
// object under a key gets slot 2.
template <typename V>
void IndexAdd(StringMap<std::vector<GameObject*>>& index, const std::string& key, GameObject& o, V& slot) {
    auto it = index.find(key);
    if (it == index.end()) it = index.emplace(key, std::vector<GameObject*>{}).first;
    slot = static_cast<V>(it->second.size());
    it->second.push_back(&o);
}

}  // namespace

// The newest world becomes the current one and remembers the one before it, so worlds made and
// destroyed in nested order hand the role back.
World::World() : previousCurrent_(CurrentWorld()) {
    CurrentWorld() = this;
    routines_ = &Get<RoutineScheduler>();
}

World::~World() {
    // Objects go while the services still exist, because their removal stops routines through
    // routines_ and runs hooks.
    Clear();
    CID_ASSERT(objects_.empty() && roots_.empty(), "a world's objects are gone before its services");
    // Later services may use earlier ones while they go.
    for (auto& list : modulesAt_) list.clear();
    // The raw pointers are dropped before the services they name are destroyed.
    std::fill(moduleByType_.begin(), moduleByType_.end(), nullptr);
    while (!modules_.empty()) modules_.pop_back();
    // Step may have made another world current since, and that choice is left alone.
    if (CurrentWorld() == this) CurrentWorld() = previousCurrent_;
}

World* World::Current() { return CurrentWorld(); }

namespace detail {

// Numbers are handed out in order of first call and shared by all worlds, so a world's
// moduleByType_ can hold null gaps for services it never made.
std::size_t NextModuleTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace detail

void World::AddModule(std::unique_ptr<WorldModule> module, std::size_t typeIndex, ModulePointMask points) {
    CID_ASSERT(typeIndex >= moduleByType_.size() || !moduleByType_[typeIndex],
               "a world has at most one service of a type");
    if (typeIndex >= moduleByType_.size()) moduleByType_.resize(typeIndex + 1, nullptr);
    WorldModule* m = module.get();
    moduleByType_[typeIndex] = m;
    // Bit p of the mask lists the service at point p: a mask of 5 puts it at points 0 and 2.
    // Services at one point are called in the order they were added.
    for (std::size_t p = 0; p < kModulePointCount; ++p)
        if (points & (1u << p)) modulesAt_[p].push_back(m);
    modules_.push_back(std::move(module));
}

template <typename F>
void World::RunPoint(ModulePoint point, F&& call) {
    // A service made during the call joins at once; the index loop survives it.
    const auto& list = modulesAt_[static_cast<std::size_t>(point)];
    for (std::size_t i = 0; i < list.size(); ++i) call(*list[i]);
}

// ---------------------------------------------------------------------------------
// The frame

void World::Step(double dt) {
    // Hooks that ask for World::Current() must get the world being stepped, even if another was
    // made or stepped since.
    CurrentWorld() = this;

    // 1. Time.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    const double scaled = dt * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.unscaledTime += dt;

    // 2. Physics steps.
    const auto physicsStart = std::chrono::steady_clock::now();
    // At time scale 0 no physics step runs and the accumulator keeps its remainder. The later
    // phases still run, with a deltaTime of 0.
    if (time_.timeScale > 0) {
        physicsAccumulator_ += scaled;
        int steps = 0;
        const double fixed = time_.fixedDeltaTime;
        // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried into
        // the next frame. The 1e-9 lets a step run when rounding left the sum a hair short.
        while (fixed > 0 && physicsAccumulator_ + 1e-9 >= fixed && steps < time_.maximumStepsPerFrame) {
            physicsAccumulator_ -= fixed;
            ++steps;
            time_.inFixedStep = true;
            // Code shared by fixed and frame hooks can read deltaTime in both: it is the step
            // length here and goes back to the scaled frame time after each step.
            time_.deltaTime = time_.fixedDeltaTime;
            ++time_.fixedStepCount;
            time_.fixedTime += fixed;
            RunPass(fixedList_, [](Behaviour* b) { b->FixedUpdate(); });
            RunPoint(ModulePoint::PhysicsStep, [this](WorldModule& m) { m.OnPhysicsStep(*this); });
            RunPoint(ModulePoint::AfterPhysicsStep, [this](WorldModule& m) { m.OnAfterPhysicsStep(*this); });
            time_.inFixedStep = false;
            time_.deltaTime = static_cast<float>(scaled);
        }
        // A frame too slow to catch up drops the backlog rather than spiralling.
        if (steps == time_.maximumStepsPerFrame && physicsAccumulator_ > fixed) physicsAccumulator_ = 0;
    }
    time_.lastPhysicsSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - physicsStart).count();

    // 3. Input.
    RunPoint(ModulePoint::Input, [this](WorldModule& m) { m.OnInput(*this); });

    // 4. Start pass.
    RunStartPass();

    // 5. Frame hooks.
    RunPass(updateList_, [](Behaviour* b) {
        // MakeTypeInfo gives such types the Update bit even when they don't override Update, so
        // they are in this list and get their lookups retried.
        if (b->type().refillsWhileEmpty) RefillEmptyCollaborators(*b);
        b->Update();
    });

    // 6. Timed routines.
    RunPoint(ModulePoint::AfterUpdate, [this](WorldModule& m) { m.OnAfterUpdate(*this); });

    // 7. Late hooks.
    RunPass(lateList_, [](Behaviour* b) { b->LateUpdate(); });

    // 8. Presentation.
    RunPoint(ModulePoint::Present, [this](WorldModule& m) { m.OnPresent(*this); });

    // 9. End of frame: removals, then a pending scene change.
    ProcessDelayedRemovals();
    // Objects whose delay has just run out were queued a moment ago, so they go in this same
    // frame, before the end-of-frame services run.
    ProcessRemovals();
    RunPoint(ModulePoint::EndOfFrame, [this](WorldModule& m) { m.OnEndOfFrame(*this); });
}

template <typename F>
void World::RunPass(std::vector<Behaviour*>& list, F&& call) {
    // A rebuild clears and refills the vectors, which would pull the list from under an outer
    // pass. A pass started inside another therefore uses the lists as they are, and the rebuild
    // waits for the next outermost pass.
    if (listsDirty_ && passDepth_ == 0) RebuildHookLists();
    ++passDepth_;
    // Behaviours added during the pass are not started yet, so the size taken here
    // covers every one that may run; removals only mark, so no entry dangles.
    const std::size_t n = list.size();
    constexpr std::size_t kAhead = 8;  // behaviours live apart in memory: fetch ahead of the calls
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        Behaviour* b = list[i];
        // Tested just before the call, so a behaviour disabled, deactivated or destroyed by an
        // earlier hook of this pass is skipped.
        if (!b->runnable_) continue;
        CID_ASSERT(!b->removing_ && !b->gameObject().destroyed_, "no frame hook runs on a removed object");
        call(b);
    }
    --passDepth_;
}

void World::RunStartPass() {
    if (startQueue_.empty()) return;
    // Behaviours enabled by a Start hook land in the now empty startQueue_ and start on the next
    // frame, so the loop's vector never grows under it.
    starting_.swap(startQueue_);
    for (const Handle<Behaviour>& h : starting_) {
        Behaviour* b = h.get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour skipped here for being disabled or inactive
        // can be queued again when it is next enabled.
        b->startQueued_ = false;
        if (b->started_ || b->removing_ || !b->enabled_) continue;
        const GameObject& o = b->gameObject();
        if (!o.activeInHierarchy_ || o.destroyed_) continue;
        // Both flags are settled before Start runs. If Start disables its own behaviour, that
        // result stands, and enabling it again does not queue a second Start.
        b->started_ = true;
        RefreshRunnable(*b);
        FillCollaborators(*b, LookupWhen::FirstFrame);
        b->Start();
    }
    starting_.clear();
}

// ---------------------------------------------------------------------------------
// Creation

GameObject& World::CreateObjectUnborn(std::string name, Transform* parent) {
    // Links the object into storage, indexes and tree without calling hooks. Until created_ is
    // set, components added to it are only filed; Birth wakes them once the whole tree is in
    // place.
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.objectSlot_ = static_cast<std::uint32_t>(objects_.size());
    objects_.push_back(std::move(owned));
    IndexAdd(byName_, o.name_, o, o.nameSlot_);
    IndexAdd(byTag_, o.tag_, o, o.tagSlot_);
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    } else {
        roots_.push_back(&o);
    }
    // The cached matrix starts as identity, which would be wrong under a parent that has been
    // moved, so the first read has to compute it.
    o.transform_.dirty_ = true;
    // An object made under an inactive parent starts inactive even when its own switch is on.
    o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    OnHierarchyChanged();
    return o;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& o = CreateObjectUnborn(std::move(name), parent);
    o.created_ = true;
    return o;
}

void World::Birth(GameObject& root) {
    // Mark the whole tree first: a creation hook may look at or add to any part of it.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->created_ = true;
        for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
    }
    RunCreationHooks(root);
}

// Returns false when a hook has deactivated, destroyed or erased the object, which tells the
// caller not to go on to its children. The handle is tested before any member of `o`, since `o`
// itself may be gone.
bool World::WakeBehaviours(GameObject& o) {
    Handle<GameObject> self(o);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& b = AsBehaviour(*o.components_[i]);
        if (!b.awoken_) {
            // Set before the call, so an Awake that switches its object off and on again is not
            // entered a second time.
            b.awoken_ = true;
            FillCollaborators(b, LookupWhen::Creation);
            b.Awake();
        }
        if (!self || !o.activeInHierarchy_ || o.destroyed_) return false;
        if (b.enabled_ && !b.removing_) EnableBehaviour(b);
        if (!self || !o.activeInHierarchy_) return false;
    }
    return true;
}

// A parent's hooks run before its children's. An inactive object ends the walk for its whole
// subtree; those behaviours get Awake later, when Activate first reaches them.
void World::RunCreationHooks(GameObject& o) {
    if (!o.activeInHierarchy_ || o.destroyed_) return;
    if (!WakeBehaviours(o)) return;
    // Children may be added by the hooks; index loop over the live list.
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        RunCreationHooks(o.transform_.children_[i]->gameObject());
}

void World::OnComponentAdded(GameObject& o, Component& c) {
    auto& bucket = TypeBucket(c.type());
    c.typeSlot_ = static_cast<std::uint32_t>(bucket.size());
    bucket.push_back(&c);
    if (c.type().hooks) listsDirty_ = true;
    // Nothing is lost by returning: RunCreationHooks wakes the component once the object is born,
    // or Activate does when it becomes active.
    if (!o.created_ || !o.activeInHierarchy_ || o.destroyed_) return;
    Behaviour& b = AsBehaviour(c);
    b.awoken_ = true;
    // Awake may lead to this component being erased, so the handle must be tested before `b` or
    // `o` is read again.
    Handle<Behaviour> alive(b);
    FillCollaborators(b, LookupWhen::Creation);
    b.Awake();
    if (alive && b.enabled_ && o.activeInHierarchy_ && !b.removing_) EnableBehaviour(b);
}

// Fills the gap with the last entry, so removal takes constant time but the bucket keeps no order.
// Taking B from [A, B, C] leaves [A, C], with C's slot now 1. If `c` is last, it is written over
// itself and popped.
void World::RemoveFromTypeBucket(Component& c) {
    auto& bucket = byType_[c.type().index];
    CID_ASSERT(c.typeSlot_ < bucket.size() && bucket[c.typeSlot_] == &c, "a component's type slot names it");
    Component* moved = bucket.back();
    bucket[c.typeSlot_] = moved;
    moved->typeSlot_ = c.typeSlot_;
    bucket.pop_back();
}

std::vector<Component*>& World::TypeBucket(const TypeInfo& t) {
    // Type indexes are process-wide, so this world may meet a high one first. Don't keep the
    // returned reference across a later call, which may grow the table.
    if (t.index >= byType_.size()) byType_.resize(t.index + 1);
    return byType_[t.index];
}

// ---------------------------------------------------------------------------------
// Enabling, activation

void World::EnableBehaviour(Behaviour& b) {
    // Disabling and enabling again before the first frame leaves a single queue entry. A behaviour
    // that has already started is not queued again.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.emplace_back(b);
    }
    // Refreshed before OnEnable, so that a hook which disables its own behaviour has the last
    // word.
    RefreshRunnable(b);
    b.OnEnable();
}

void World::RefreshRunnable(Behaviour& b) {
    const GameObject& o = b.gameObject();
    // RunPass tests this one flag in place of five conditions. Code that changes any of them must
    // call this, or clear the flag directly as Deactivate and MarkDestroyed do.
    b.runnable_ = b.started_ && b.enabled_ && !b.removing_ && o.activeInHierarchy_ && !o.destroyed_;
}

void World::OnEnabledChanged(Behaviour& b, bool enabled) {
    GameObject& o = b.gameObject();
    // No hook runs on an unborn, inactive or removed object; only the flag is brought up to date.
    // If the behaviour is still enabled when the object wakes, WakeBehaviours calls OnEnable then.
    if (!o.created_ || !o.activeInHierarchy_ || o.destroyed_ || b.removing_) {
        RefreshRunnable(b);
        return;
    }
    if (enabled) {
        EnableBehaviour(b);
    } else {
        RefreshRunnable(b);
        b.OnDisable();
    }
}

void World::OnActiveChanged(GameObject& o) {
    const Transform* parent = o.transform_.parent_;
    const bool should = o.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Switching an object on under an inactive parent ends here: `should` is still false, and the
    // switch takes effect when the parent is activated.
    if (should == o.activeInHierarchy_) return;
    if (should) {
        Activate(o);
    } else {
        Deactivate(o);
    }
}

void World::Activate(GameObject& o) {
    o.activeInHierarchy_ = true;
    // On an unborn object only the active flags spread down the tree; its hooks wait for Birth.
    if (o.created_ && !o.destroyed_ && !WakeBehaviours(o)) return;
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i) {
        GameObject& child = o.transform_.children_[i]->gameObject();
        // A child whose own switch is off stays off with everything below it. One that a hook has
        // already activated is not woken twice.
        if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
    }
}

void World::Deactivate(GameObject& o) {
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& b = AsBehaviour(*o.components_[i]);
        // Read before any hook runs. OnDisable is owed only to a behaviour that was awake and
        // enabled, as only those had OnEnable.
        const bool wasRunning = b.awoken_ && b.enabled_ && !b.removing_;
        b.runnable_ = false;
        // Routines stop for disabled behaviours too, and before OnDisable, so none resumes on an
        // inactive object.
        if (b.routineCount_) routines_->StopAll(b);
        if (wasRunning && o.created_ && !o.destroyed_) b.OnDisable();
    }
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i) {
        GameObject& child = o.transform_.children_[i]->gameObject();
        if (child.activeInHierarchy_) Deactivate(child);
    }
}

// ---------------------------------------------------------------------------------
// Removal

void World::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroyed_) return;
    if (delaySeconds > 0) {
        // The delay counts in scaled time: at half speed, 2 seconds take 4 real ones, and at scale
        // 0 it never runs out. The handle lets the object be removed earlier by other means.
        delayedRemovals_.push_back({Handle<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    // Marking takes effect at once and stops all frame hooks in the subtree, while the memory
    // stays until ProcessRemovals, so a running pass holds no dangling pointers.
    MarkDestroyed(object);
    destroyQueue_.emplace_back(object);
}

void World::MarkDestroyed(GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.components_) AsBehaviour(*c).runnable_ = false;
    for (Transform* child : o.transform_.children_)
        if (!child->gameObject().destroyed_) MarkDestroyed(child->gameObject());
}

void World::Destroy(Component& component) {
    Behaviour& b = AsBehaviour(component);
    // A component of a destroyed object needs no entry of its own, as it goes with the object. The
    // removing_ flag keeps a second call from queueing it twice.
    if (b.removing_ || component.gameObject().destroyed_) return;
    b.removing_ = true;
    b.runnable_ = false;
    componentDestroyQueue_.emplace_back(component);
}

void World::ProcessDelayedRemovals() {
    if (delayedRemovals_.empty()) return;
    for (std::size_t i = 0; i < delayedRemovals_.size();) {
        if (delayedRemovals_[i].at <= time_.time + 1e-9) {
            if (GameObject* o = delayedRemovals_[i].object.get()) Destroy(*o);
            // The last entry takes this place and `i` stays put, so the moved entry is examined
            // next.
            delayedRemovals_[i] = delayedRemovals_.back();
            delayedRemovals_.pop_back();
        } else {
            ++i;
        }
    }
}

namespace {

void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

// Uses two loops so that every behaviour on the object is disabled before the first OnDestroy
// runs. A behaviour that never had Awake gets neither hook.
void World::RunRemovalHooks(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& b = AsBehaviour(*o.components_[i]);
        if (b.routineCount_) routines_->StopAll(b);
        if (b.awoken_ && b.enabled_ && !b.removing_ && o.activeInHierarchy_) b.OnDisable();
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& b = AsBehaviour(*o.components_[i]);
        if (b.awoken_ && !b.removing_) b.OnDestroy();
        b.removing_ = true;
    }
}

void World::ProcessRemovals() {
    // Removal hooks may ask for more removals, so this repeats until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Components go before objects because RunRemovalHooks passes over those marked removing_;
        // their hooks have to be called here.
        if (!componentDestroyQueue_.empty()) {
            removingComponents_.swap(componentDestroyQueue_);
            for (const Handle<Component>& h : removingComponents_) {
                Component* c = h.get();
                if (!c) continue;
                Behaviour& b = AsBehaviour(*c);
                GameObject& o = c->gameObject();
                if (b.routineCount_) routines_->StopAll(b);
                if (b.awoken_ && b.enabled_ && o.activeInHierarchy_) b.OnDisable();
                if (b.awoken_) b.OnDestroy();
                EraseComponent(*c);
            }
            removingComponents_.clear();
        }
        if (destroyQueue_.empty()) continue;
        removingObjects_.swap(destroyQueue_);
        std::vector<GameObject*> doomed;
        for (const Handle<GameObject>& h : removingObjects_)
            if (GameObject* o = h.get(); o && !o->erasing_) CollectSubtree(*o, doomed);
        removingObjects_.clear();
        for (GameObject* o : doomed) o->erasing_ = true;
        for (GameObject* o : doomed) RunRemovalHooks(*o);
        EraseObjects(doomed);
    }
}

void World::EraseObjects(std::vector<GameObject*>& doomed) {
    // Unlink every removed subtree from a surviving parent, or from the roots, once.
    bool rootsChanged = false;
    for (GameObject* o : doomed) {
        Transform* parent = o->transform_.parent_;
        if (!parent) {
            rootsChanged = true;
        } else if (!parent->gameObject().erasing_) {
            // Only the top of a removed subtree has a surviving parent. Links inside the subtree
            // are left alone, since both ends are going.
            auto& siblings = parent->children_;
            std::erase(siblings, &o->transform_);
        }
    }
    if (rootsChanged) std::erase_if(roots_, [](GameObject* r) { return r->erasing_; });

    for (GameObject* o : doomed) {
        // Type, name and tag are needed to find the entries, so the indexes are cleared while the
        // objects are still whole.
        for (auto& c : o->components_) RemoveFromTypeBucket(*c);
        IndexRemove(byName_, o->name_, *o, &GameObject::nameSlot_);
        IndexRemove(byTag_, o->tag_, *o, &GameObject::tagSlot_);
    }
    // Components go before their objects: a component's destructor may still look at
    // its object.
    for (GameObject* o : doomed) {
        for ([[maybe_unused]] auto& c : o->components_)
            CID_ASSERT(AsBehaviour(*c).routineCount_ == 0, "a removed behaviour's routines are gone before it");
        o->components_.clear();
    }
    for (GameObject* o : doomed) {
        const std::uint32_t slot = o->objectSlot_;
        // Ownership is taken out first and the last object moves into the gap: with five objects,
        // removing slot 1 puts slot 4's object there. The destructor runs only once objects_ is
        // consistent again.
        std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->objectSlot_ = slot;
        }
        objects_.pop_back();
        owned.reset();
    }
    OnHierarchyChanged();
}

// The key is passed in because a renamed object already carries its new name. Removal swaps in the
// last entry, so list order says nothing about scene order.
void World::IndexRemove(StringMap<std::vector<GameObject*>>& index, const std::string& key, GameObject& o,
                        std::uint32_t GameObject::*slotMember) {
    auto it = index.find(key);
    CID_ASSERT(it != index.end(), "an object leaves the index it was added to");
    if (it == index.end()) return;
    auto& list = it->second;
    const std::uint32_t slot = o.*slotMember;
    CID_ASSERT(slot < list.size() && list[slot] == &o, "an indexed object's slot names it");
    GameObject* moved = list.back();
    list[slot] = moved;
    moved->*slotMember = slot;
    list.pop_back();
    // Dropping emptied lists keeps a stream of unique names from growing the map for good.
    if (list.empty()) index.erase(it);
}

void World::EraseComponent(Component& c) {
    GameObject& o = c.gameObject();
    CID_ASSERT(AsBehaviour(c).routineCount_ == 0, "a removed behaviour's routines are gone before it");
    RemoveFromTypeBucket(c);
    // The type has to be read before the erase below, which destroys `c`.
    if (c.type().hooks) listsDirty_ = true;
    std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because unloading looks only at roots, so keeping one object keeps
    // its whole tree.
    GameObject* root = &object;
    while (root->transform_.parent_) root = &root->transform_.parent_->gameObject();
    if (root->persistent_) return;
    root->persistent_ = true;
    OnHierarchyChanged();
}

// Erases at once instead of queueing, so it must not be called from a frame hook: the running pass
// still holds pointers to these behaviours.
void World::UnloadSceneObjects() {
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_ && !r->erasing_) CollectSubtree(*r, doomed);
    for (GameObject* o : doomed) {
        // All objects are marked before any hook runs, so a hook that calls Destroy on another
        // object of the scene changes nothing.
        o->erasing_ = true;
        MarkDestroyed(*o);
    }
    for (GameObject* o : doomed) RunRemovalHooks(*o);
    EraseObjects(doomed);
    // Hooks of removed objects may have asked for more removals.
    ProcessRemovals();
}

void World::Clear() {
    // With the marks cleared, the unload takes every root, persistent ones included.
    for (GameObject* r : roots_) r->persistent_ = false;
    UnloadSceneObjects();
    delayedRemovals_.clear();
    startQueue_.clear();
}

// ---------------------------------------------------------------------------------
// Scene order, hook lists and lookups

template <typename F>
void World::VisitInSceneOrder(F&& visitObject) {
    // The lambda receives itself as `self` in order to recurse. Parents come before children and
    // persistent trees last: roots A (child B), P (persistent) and C are visited as A, B, C, P.
    auto visit = [&](auto&& self, GameObject& o) -> void {
        visitObject(o);
        for (Transform* c : o.transform_.children_) self(self, c->gameObject());
    };
    for (GameObject* r : roots_)
        if (!r->persistent_) visit(visit, *r);
    for (GameObject* r : roots_)
        if (r->persistent_) visit(visit, *r);
}

void World::RebuildOrder() {
    std::uint32_t next = 0;
    VisitInSceneOrder([&](GameObject& o) { o.order_ = next++; });
    orderDirty_ = false;
}

// The same walk renumbers the scene order, so both dirty flags can be cleared.
void World::RebuildHookLists() {
    updateList_.clear();
    fixedList_.clear();
    lateList_.clear();
    std::uint32_t next = 0;
    VisitInSceneOrder([&](GameObject& o) {
        o.order_ = next++;
        for (auto& c : o.components_) {
            // Disabled and inactive behaviours are listed too, as runnable_ filters them at call
            // time. Enabling or disabling therefore needs no rebuild.
            const HookMask hooks = c->type().hooks;
            if (!hooks) continue;
            Behaviour* b = &AsBehaviour(*c);
            if (hooks & kHookUpdate) updateList_.push_back(b);
            if (hooks & kHookFixedUpdate) fixedList_.push_back(b);
            if (hooks & kHookLateUpdate) lateList_.push_back(b);
        }
    });
    orderDirty_ = false;
    listsDirty_ = false;
}

void World::OnNameChanged(GameObject& o, std::string_view oldName) {
    // Must run after the name has changed: the entry is found under the old name and added under
    // the new one.
    IndexRemove(byName_, std::string(oldName), o, &GameObject::nameSlot_);
    IndexAdd(byName_, o.name_, o, o.nameSlot_);
}

void World::OnTagChanged(GameObject& o, std::string_view oldTag) {
    IndexRemove(byTag_, std::string(oldTag), o, &GameObject::tagSlot_);
    IndexAdd(byTag_, o.tag_, o, o.tagSlot_);
}

void World::OnTransformChanged(GameObject& o) {
    RunPoint(ModulePoint::ObjectMoved, [&o](WorldModule& m) { m.OnObjectMoved(o); });
}

// An object marked by Destroy is still found until its removal begins, because the test is on
// erasing_, not destroyed_.
GameObject* World::FirstActive(const StringMap<std::vector<GameObject*>>& index, std::string_view key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    // The scene order is made again only to choose between several: while a scene's
    // objects start, each may add objects, and a lookup per start that walked the whole
    // scene again would grow with the square of its size.
    const auto live = [](const GameObject* o) { return o->activeInHierarchy_ && !o->erasing_; };
    const auto& list = it->second;
    const auto first = std::find_if(list.begin(), list.end(), live);
    if (first == list.end()) return nullptr;
    if (std::find_if(first + 1, list.end(), live) == list.end()) return *first;
    if (orderDirty_) RebuildOrder();
    GameObject* best = nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->erasing_ && (!best || o->order_ < best->order_)) best = o;
    return best;
}

GameObject* World::Find(std::string_view name) { return FirstActive(byName_, name); }

GameObject* World::FindWithTag(std::string_view tag) { return FirstActive(byTag_, tag); }

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    // Results are appended, and only the new part is sorted; what the caller already had in `out`
    // keeps its place. With 3 entries there before, sorting starts at index 3.
    const std::size_t begin = out.size();
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->erasing_) out.push_back(o);
    // One hit or none needs no sorting, which spares a possible walk of the whole scene.
    if (out.size() - begin < 2) return;
    if (orderDirty_) RebuildOrder();
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
              [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; });
}

}  // namespace cid
