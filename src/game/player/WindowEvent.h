#pragma once
// On each window panel of the interface: while the panel is open the avatar is held
// still and the joystick control ignores touches.
//
// OpenWindowEvent is raised each time a window opens. CloseWindowEvent is raised when
// the last open window closes, and only then is the avatar let go: closing one of two
// open windows leaves both held.

#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/notify/Notification.h"

namespace cid {

class PlayerControllerScript;

class WindowEvent : public Behaviour {
public:
    static Notification<> OpenWindowEvent;
    static Notification<> CloseWindowEvent;

    // Looked up on the first frame, and on opening while unknown.
    Handle<PlayerControllerScript> playerController;

    // Windows with this behaviour that are open now.
    static std::size_t OpenWindowCount();
    // Holds an avatar that starts while a window is open, to be let go with the others
    // when the last window closes; false (nothing held) when none is open.
    static bool HoldIfOpen(PlayerControllerScript& player);

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<WindowEvent>& f);
};

}  // namespace cid
