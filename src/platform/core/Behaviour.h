#pragma once
// A component with an enabled flag and the hooks the runtime calls. Only behaviours
// that are enabled and on an object active in the scene get frame, physics-step and
// late hooks; an object marked for removal gets none but "disabled" and "removal".

#include <coroutine>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace cid {

class Collider;
class Routine;
class RoutineHandle;

class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the scene.
    bool isActiveAndEnabled() const;
    // Has had its creation hook; removed or about to be.
    bool awoken() const { return awoken_; }
    bool removing() const { return removing_; }
    // Gets hooks: true while started, enabled, active in the scene and not removed.
    bool runnable() const { return runnable_; }

    // Runs the routine's first step now; it then resumes as its waits end. The routine
    // belongs to this behaviour and goes with it or with its object's deactivation.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Looks up again, now, every declared collaborator whose handle is empty: for a
    // behaviour that needs one at a hook of its own (a window opening, an avatar entering).
    void FindMissingCollaborators();

    // Calls the named operation after `delaySeconds` of game time.
    void Invoke(std::string_view method, float delaySeconds);

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool runnable_ = false;  // started, enabled, active in the scene, not being removed
    bool removing_ = false;
    std::uint32_t routineCount_ = 0;
};

namespace detail {

template <typename T>
constexpr HookMask ComputeHookMask() {
    HookMask m = 0;
    using B = Behaviour;
    if constexpr (CID_HOOK_OVERRIDDEN(T, Update, void (B::*)())) m |= kHookUpdate;
    if constexpr (CID_HOOK_OVERRIDDEN(T, FixedUpdate, void (B::*)())) m |= kHookFixedUpdate;
    if constexpr (CID_HOOK_OVERRIDDEN(T, LateUpdate, void (B::*)())) m |= kHookLateUpdate;
    if constexpr (CID_HOOK_OVERRIDDEN(T, OnTriggerEnter, void (B::*)(Collider&))) m |= kHookTriggerEnter;
    if constexpr (CID_HOOK_OVERRIDDEN(T, OnTriggerStay, void (B::*)(Collider&))) m |= kHookTriggerStay;
    if constexpr (CID_HOOK_OVERRIDDEN(T, OnTriggerExit, void (B::*)(Collider&))) m |= kHookTriggerExit;
    if constexpr (CID_HOOK_OVERRIDDEN(T, OnBecameVisible, void (B::*)())) m |= kHookBecameVisible;
    if constexpr (CID_HOOK_OVERRIDDEN(T, OnBecameInvisible, void (B::*)())) m |= kHookBecameInvisible;
    return m;
}

}  // namespace detail

}  // namespace cid
