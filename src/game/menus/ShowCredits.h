#pragma once
// The credits panel, opened by dialogue content through "DisplayCredits". The panel's
// first button closes it; it is hidden while the credits run and shows after
// kCloseDelay seconds of game time, so the credits are seen before they can be closed.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class GameObject;

class ShowCredits : public Behaviour {
public:
    static constexpr float kCloseDelay = 40;

    Handle<GameObject> credits;
    Handle<GameObject> closeButton;

    void Start() override;
    void OnDestroy() override;
    // A panel without a button opens all the same (and says so in the log).
    void DisplayCredits();

    static void DeclareFields(FieldSet<ShowCredits>& f);

private:
    Routine ShowCloseButton();
};

}  // namespace cid
