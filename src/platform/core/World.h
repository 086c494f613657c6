#pragma once
// One running game: the scene objects, the frame, and the world's services.
//
// The frame (Step), with the points where services take part (see WorldModule.h):
//   1. time            scaled frame time, game time, unscaled time
//   2. physics steps   per fixed step: physics-step hooks, then OnPhysicsStep (the
//                      physics world moves bodies, reports triggers), then
//                      OnAfterPhysicsStep (routines waiting for a physics step)
//   3. input           OnInput: touches, axes and interface events
//   4. start pass      first-frame hooks of behaviours that have not had one
//   5. frame hooks     in scene order
//   6. routines        OnAfterUpdate: frame and timed waits that are over
//   7. late hooks      in scene order
//   8. presentation    OnPresent: visibility per camera, drawing
//   9. end of frame    deferred removals, then OnEndOfFrame (a pending scene change)

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/StringMap.h"
#include "platform/core/Time.h"
#include "platform/core/WorldModule.h"

namespace cid {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently made and not yet gone: what static game code reaches.
    static World* Current();

    void Step(double dt);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }

    // Services (WorldModule.h), found by the type they were added or made as; a world
    // has at most one of each type.
    template <typename T>
    T& AddModule(std::unique_ptr<T> module);
    // The service of type T, or nullptr.
    template <typename T>
    T* module() const {
        const std::size_t i = detail::ModuleTypeIndex<T>();
        return i < moduleByType_.size() ? static_cast<T*>(moduleByType_[i]) : nullptr;
    }
    // The service of type T, made from this world (T(World&) or T()) on first use.
    template <typename T>
    T& Get();

    // A new object at the root (or under `parent`). Its creation hooks, and those of
    // components added later, run at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Removal at the end of the frame (or once `delaySeconds` of game time passed).
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // Lookups see active objects only, in scene order.
    GameObject* Find(std::string_view name);
    GameObject* FindWithTag(std::string_view tag);
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
    template <typename T>
    T* FindObjectOfType();
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out);

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // For loaders: objects made inactive-to-hooks, then brought to life together, so
    // every object of a scene or copy has awake and enabled before any first frame.
    GameObject& CreateObjectUnborn(std::string name, Transform* parent);
    void Birth(GameObject& root);
    // Removes every object not marked to survive scene changes, now.
    void UnloadSceneObjects();
    // Removes every object, now (world teardown and tests).
    void Clear();

    // Internal notifications from objects and components.
    void OnHierarchyChanged() { orderDirty_ = listsDirty_ = true; }
    void OnNameChanged(GameObject& o, std::string_view oldName);
    void OnTagChanged(GameObject& o, std::string_view oldTag);
    void OnActiveChanged(GameObject& o);
    void OnComponentAdded(GameObject& o, Component& c);
    void OnEnabledChanged(Behaviour& b, bool enabled);
    void OnTransformChanged(GameObject& o);

    // Deferred-removal and hook bookkeeping, for tests and benchmarks.
    std::size_t pendingRemovals() const { return destroyQueue_.size(); }

private:
    friend class Behaviour;
    friend class Transform;

    void AddModule(std::unique_ptr<WorldModule> module, std::size_t typeIndex, ModulePointMask points);
    template <typename F>
    void RunPoint(ModulePoint point, F&& call);

    template <typename F>
    void RunPass(std::vector<Behaviour*>& list, F&& call);
    void RunStartPass();
    void RebuildOrder();
    void RebuildHookLists();
    void RunCreationHooks(GameObject& root);
    // Awake (once) and enabled for each behaviour of an active object; false when a hook
    // deactivated or removed the object.
    bool WakeBehaviours(GameObject& o);
    void Activate(GameObject& o);
    void Deactivate(GameObject& o);
    void RefreshRunnable(Behaviour& b);
    void EnableBehaviour(Behaviour& b);
    void ProcessDelayedRemovals();
    void ProcessRemovals();
    void MarkDestroyed(GameObject& o);
    void RunRemovalHooks(GameObject& o);
    void EraseObjects(std::vector<GameObject*>& doomed);
    void EraseComponent(Component& c);
    static void IndexRemove(StringMap<std::vector<GameObject*>>& index, const std::string& key, GameObject& o,
                            std::uint32_t GameObject::*slotMember);
    GameObject* FirstActive(const StringMap<std::vector<GameObject*>>& index, std::string_view key);
    std::vector<Component*>& TypeBucket(const TypeInfo& t);
    void RemoveFromTypeBucket(Component& c);
    template <typename F>
    void VisitInSceneOrder(F&& visitObject);
    template <typename T>
    void CollectOfType(std::vector<T*>& out, bool firstOnly);

    Time time_;
    std::vector<std::unique_ptr<WorldModule>> modules_;  // in the order added
    std::vector<WorldModule*> moduleByType_;            // indexed by detail::ModuleTypeIndex
    std::array<std::vector<WorldModule*>, kModulePointCount> modulesAt_;
    RoutineScheduler* routines_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;  // scene roots, then surviving roots, each in creation order
    StringMap<std::vector<GameObject*>> byName_;
    StringMap<std::vector<GameObject*>> byTag_;
    std::vector<std::vector<Component*>> byType_;  // indexed by TypeInfo::index
    static constexpr std::int8_t kMatchUnknown = 0, kMatchYes = 1, kMatchNo = 2;
    // Per looked-up type, per component type: is it one? (FindObjectsOfType)
    std::unordered_map<const std::type_info*, std::vector<std::int8_t>> typeMatches_;

    std::vector<Behaviour*> updateList_, fixedList_, lateList_;
    std::vector<Handle<Behaviour>> startQueue_, starting_;
    std::vector<Handle<GameObject>> destroyQueue_, removingObjects_;
    std::vector<Handle<Component>> componentDestroyQueue_, removingComponents_;
    double physicsAccumulator_ = 0;
    struct DelayedRemoval {
        Handle<GameObject> object;
        double at;
    };
    std::vector<DelayedRemoval> delayedRemovals_;
    bool orderDirty_ = true;
    bool listsDirty_ = true;
    int passDepth_ = 0;
    World* previousCurrent_ = nullptr;
};

template <typename T>
T& World::AddModule(std::unique_ptr<T> module) {
    static_assert(std::is_base_of_v<WorldModule, T>, "a service derives from WorldModule");
    T& added = *module;
    AddModule(std::unique_ptr<WorldModule>(std::move(module)), detail::ModuleTypeIndex<T>(),
              detail::ModulePoints<T>());
    return added;
}

template <typename T>
T& World::Get() {
    if (T* found = module<T>()) return *found;
    if constexpr (std::is_constructible_v<T, World&>) {
        return AddModule(std::make_unique<T>(*this));
    } else {
        return AddModule(std::make_unique<T>());
    }
}

template <typename T>
const Component* AsComponent(const T* t) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return t;
    } else {
        return dynamic_cast<const Component*>(t);
    }
}

template <typename T>
void World::CollectOfType(std::vector<T*>& out, bool firstOnly) {
    if (orderDirty_) RebuildOrder();
    // Which component types are T's is decided once per type, from a first instance.
    std::vector<std::int8_t>& matches = typeMatches_[&typeid(T)];
    if (matches.size() < byType_.size()) matches.resize(byType_.size(), kMatchUnknown);
    const std::size_t begin = out.size();
    for (std::size_t i = 0; i < byType_.size(); ++i) {
        const auto& bucket = byType_[i];
        if (bucket.empty() || matches[i] == kMatchNo) continue;
        if (matches[i] == kMatchUnknown) matches[i] = dynamic_cast<T*>(bucket.front()) ? kMatchYes : kMatchNo;
        if (matches[i] == kMatchNo) continue;
        for (Component* c : bucket) {
            const GameObject& o = c->gameObject();
            if (!o.activeInHierarchy_ || o.destroyed_) continue;
            if constexpr (std::is_base_of_v<Component, T>) {
                out.push_back(static_cast<T*>(c));
            } else {
                out.push_back(dynamic_cast<T*>(c));
            }
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(), [](T* a, T* b) {
        const Component* ca = AsComponent(a);
        const Component* cb = AsComponent(b);
        const GameObject& oa = ca->gameObject();
        const GameObject& ob = cb->gameObject();
        if (&oa != &ob) return oa.order_ < ob.order_;
        for (const auto& own : oa.components())
            if (own.get() == ca || own.get() == cb) return own.get() == ca && ca != cb;
        return false;
    });
    if (firstOnly && out.size() > begin + 1) out.resize(begin + 1);
}

template <typename T>
T* World::FindObjectOfType() {
    std::vector<T*> found;
    CollectOfType(found, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
void World::FindObjectsOfType(std::vector<T*>& out) {
    CollectOfType(out, false);
}

}  // namespace cid
