#pragma once
// Turns the trigger pairs of consecutive physics steps into enter, stay and leave
// hooks. A pair whose collider was disabled, deactivated or removed is dropped without
// a leave. Hooks may change anything: each call re-checks that both colliders and the
// receiver are still there.

#include <cstdint>
#include <vector>

#include "platform/core/HookMask.h"
#include "platform/physics/TriggerPair.h"

namespace cid {

class Collider;
class GameObject;
class PhysicsScene;

class TriggerReporter {
public:
    void Step(PhysicsScene& scene);
    std::size_t pairCount() const { return previous_.size(); }

private:
    struct Event {
        TriggerPair pair;
        Hook hook;
    };
    void Report(PhysicsScene& scene, const Event& event);
    // Calls the hook on the behaviours of `receiver`; false once the pair is gone.
    bool Tell(PhysicsScene& scene, const Event& event, GameObject& receiver, bool aside);
    // Whether both colliders of the pair are still there, looked up again only after a
    // hook has run (a_ and b_ hold them).
    bool Live(PhysicsScene& scene, const Event& event);

    std::vector<TriggerPair> previous_, current_;
    std::vector<Event> events_;
    Collider* a_ = nullptr;
    Collider* b_ = nullptr;
    bool stale_ = true;
};

}  // namespace cid
