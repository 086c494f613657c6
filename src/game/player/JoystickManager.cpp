/*
 * Carries window open and close events to the joystick control. OnEnable subscribes the two
 * handlers and OnDisable drops them, with subscribed_ keeping the pair matched. Both handlers and
 * toggleJoystick end in AcceptTouches, which writes the images, while `enabled` remembers the last
 * state asked for.
 */
#include "game/player/JoystickManager.h"

#include "game/player/WindowEvent.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"

namespace cid {

CID_REGISTER_COMPONENT(JoystickManager);

void JoystickManager::DeclareFields(FieldSet<JoystickManager>& f) {
    f.Add("joystick", &JoystickManager::joystick);
    f.Method("DisableJoystick", &JoystickManager::DisableJoystick)
        .Method("EnableJoystick", &JoystickManager::EnableJoystick)
        .Method("toggleJoystick", &JoystickManager::toggleJoystick);
}

void JoystickManager::OnEnable() {
    // Repeated calls without an OnDisable between them stop here, so each handler is subscribed
    // once.
    if (subscribed_) return;
    WindowEvent::OpenWindowEvent.Subscribe<&JoystickManager::DisableJoystick>(*this);
    WindowEvent::CloseWindowEvent.Subscribe<&JoystickManager::EnableJoystick>(*this);
    subscribed_ = true;
    // A window opened before this manager listened (earlier in the scene, say) is
    // still open: the control starts as the windows have it, not always accepting.
    if (!everEnabled_ && WindowEvent::OpenWindowCount() > 0) DisableJoystick();
    // Set after the test above, so only the first enable looks at the window count.
    everEnabled_ = true;
}

void JoystickManager::OnDisable() {
    // Removal runs this too, for a manager that was enabled.
    if (!subscribed_) return;
    WindowEvent::OpenWindowEvent.Unsubscribe<&JoystickManager::DisableJoystick>(*this);
    WindowEvent::CloseWindowEvent.Unsubscribe<&JoystickManager::EnableJoystick>(*this);
    subscribed_ = false;
}

void JoystickManager::DisableJoystick() {
    AcceptTouches(false, kIgnoringColor);
    enabled = false;
}

void JoystickManager::EnableJoystick() {
    AcceptTouches(true, kAcceptingColor);
    enabled = true;
}

void JoystickManager::toggleJoystick() {
    if (enabled)
        DisableJoystick();
    else
        EnableJoystick();
}

void JoystickManager::AcceptTouches(bool accept, const Color& handleColor) {
    // Without a joystick no image changes, yet the callers still set `enabled`, so the next toggle
    // flips from that.
    const Joystick* stick = joystick.get();
    if (!stick) return;
    if (Image* back = stick->backgroundImage()) back->raycastTarget = accept;
    // Only the handle is recoloured; the background just stops or resumes taking raycasts.
    if (Image* handle = stick->handleImage()) {
        handle->raycastTarget = accept;
        handle->color = handleColor;
    }
}

}  // namespace cid
