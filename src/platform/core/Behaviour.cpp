/*
 * Carries out what a behaviour asks of the runtime: enabled changes are reported to the world, and
 * coroutines go to its scheduler under this behaviour's ownership. Delayed calls by name are
 * coroutines too, so they share that ownership.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace cid {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the world is told, so code run by the notification sees the new state.
    enabled_ = enabled;
    world().OnEnabledChanged(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }

void Behaviour::StopCoroutine(const RoutineHandle& routine) { world().routines().Stop(*this, routine.id()); }

void Behaviour::StopAllCoroutines() { world().routines().StopAll(*this); }

void Behaviour::FindMissingCollaborators() {
    for (const CollaboratorInfo& c : type().collaborators)
        if (c.isEmpty(*this, c)) c.fill(*this, c);
}

namespace {

// The name is taken by value because the coroutine frame outlives the caller's string_view.
Routine InvokeLater(Handle<Behaviour> target, std::string method, double delay) {
    co_await WaitForSeconds(delay);
    // The behaviour may have gone during the wait, so the handle is resolved only now.
    if (Behaviour* b = target.get()) {
        const MethodInfo* m = b->type().FindMethod(method);
        if (m) m->call(*b, {});
    }
}

}  // namespace

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    if (!type().FindMethod(method)) {
        Log::Warningf("Invoke: {} has no operation named \"{}\"", type().name, method);
        return;
    }
    StartCoroutine(InvokeLater(Handle<Behaviour>(this), std::string(method), delaySeconds));
}

}  // namespace cid
