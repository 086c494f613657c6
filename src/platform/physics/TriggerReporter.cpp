/*
 * Compares the trigger pairs of this physics step with those of the last one and calls the
 * matching hooks. Step first works out the whole list of events, then hands each to Report, which
 * tells both sides through Tell. Since a hook may remove what the event refers to, Live looks the
 * colliders up again by slot and registration number after each hook call, and a_ and b_ are used
 * only after it has returned true.
 */
#include "platform/physics/TriggerReporter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"

namespace cid {

void TriggerReporter::Step(PhysicsScene& scene) {
    current_.clear();
    scene.FindTriggerPairs(current_);
    // The merge below walks both lists by rising key, so it needs this order; previous_ has it
    // from the step before.
    std::sort(current_.begin(), current_.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });

    events_.clear();
    std::size_t p = 0, c = 0;
    // With last step's keys {1, 2} and this step's {2, 3}, key 1 is gone, key 2 is in both and key
    // 3 is new.
    while (p < previous_.size() || c < current_.size()) {
        if (c == current_.size() || (p < previous_.size() && previous_[p].key < current_[c].key)) {
            const TriggerPair& gone = previous_[p++];
            // Still both there: the pair separated. Otherwise one side went away silently.
            if (scene.LiveCollider(gone.slotA, gone.sequenceA) && scene.LiveCollider(gone.slotB, gone.sequenceB))
                events_.push_back({gone, kHookTriggerExit});
        } else if (p == previous_.size() || current_[c].key < previous_[p].key) {
            events_.push_back({current_[c++], kHookTriggerEnter});
        } else {
            // The same two colliders; a side enabled again since the last step is new.
            const bool stayed = current_[c].SameRegistrations(previous_[p++]);
            events_.push_back({current_[c++], stayed ? kHookTriggerStay : kHookTriggerEnter});
        }
    }
    // Swapped before any hook runs, so pairCount already gives this step's number inside a hook.
    previous_.swap(current_);

    for (const Event& e : events_) Report(scene, e);
}

void TriggerReporter::Report(PhysicsScene& scene, const Event& event) {
    // a_ and b_ still hold the colliders of the event before.
    stale_ = true;
    for (const bool aside : {true, false}) {
        if (!Live(scene, event)) return;
        const std::uint32_t slot = aside ? event.pair.slotA : event.pair.slotB;
        // Taken before the collider's own object is told, as those hooks may destroy the body's
        // object; the handle is then null.
        const Handle<GameObject> bodyObject(scene.BodyObject(slot));
        GameObject& own = (aside ? a_ : b_)->gameObject();
        if (!Tell(scene, event, own, aside)) return;
        GameObject* body = bodyObject.get();
        // A body on the collider's own object has been told already and must not hear the event
        // twice.
        if (body && body != &own && !Tell(scene, event, *body, aside)) return;
    }
}

bool TriggerReporter::Live(PhysicsScene& scene, const Event& event) {
    if (stale_) {
        a_ = scene.LiveCollider(event.pair.slotA, event.pair.sequenceA);
        b_ = scene.LiveCollider(event.pair.slotB, event.pair.sequenceB);
        stale_ = false;
    }
    return a_ && b_;
}

bool TriggerReporter::Tell(PhysicsScene& scene, const Event& event, GameObject& receiver, bool aside) {
    const Handle<GameObject> alive(receiver);
    // The handle is tested before the receiver is touched, and the size is read anew each round
    // because a hook may add or remove components.
    for (std::size_t i = 0; alive && i < receiver.components().size(); ++i) {
        auto& behaviour = static_cast<Behaviour&>(*receiver.components()[i]);
        if (!(behaviour.type().hooks & event.hook)) continue;
        // Earlier hooks may have changed anything: look again before each call.
        if (!Live(scene, event)) return false;
        // Only this receiver is out; the pair still stands, so true lets Report go on to the
        // others.
        if (!receiver.activeInHierarchy() || receiver.destroyed()) return true;
        if (behaviour.removing()) continue;
        Collider& other = aside ? *b_ : *a_;
        stale_ = true;
        switch (event.hook) {
            case kHookTriggerEnter: behaviour.OnTriggerEnter(other); break;
            case kHookTriggerStay: behaviour.OnTriggerStay(other); break;
            default: behaviour.OnTriggerExit(other); break;
        }
    }
    return true;
}

}  // namespace cid
