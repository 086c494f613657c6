#pragma once
// Operations to call when something happens (a button click, an animation event),
// set in content: each call names a target object, an operation and at most one
// argument, and reaches every behaviour of the target that has that operation.

#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

struct EventCall {
    // The one operation of the target object itself: shows or hides it (a panel's
    // close button, say).
    static constexpr const char* kSetActive = "SetActive";

    Handle<GameObject> target;
    std::string method;
    MethodArgument argument;
};

struct EventBinding {
    std::vector<EventCall> calls;

    // Makes the calls in order; a call whose target is gone is skipped.
    void Invoke() const;
    bool empty() const { return calls.empty(); }
};

}  // namespace cid
