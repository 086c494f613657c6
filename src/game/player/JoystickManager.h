#pragma once
// Greys the joystick control out and makes it ignore touches while a window is open
// (WindowEvent), and gives it back when the windows are closed; from its first enable,
// so a window already open then greys it too. It listens only while
// enabled, so a manager that was disabled and enabled again still hears the windows
// and a removed one leaves no subscription behind.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

namespace cid {

class Joystick;

class JoystickManager : public Behaviour {
public:
    static constexpr Color kAcceptingColor{0.6f, 0.07f, 0.07f, 0.95f};
    static constexpr Color kIgnoringColor{0.28f, 0.22f, 0.22f, 0.8f};

    Handle<Joystick> joystick;
    // Whether the control accepts touches now. It hides the behaviour's own
    // enabled(); that flag stays reachable as Behaviour::enabled().
    bool enabled = true;

    void DisableJoystick();
    void EnableJoystick();
    void toggleJoystick();

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<JoystickManager>& f);

private:
    void AcceptTouches(bool accept, const Color& handleColor);

    bool subscribed_ = false;
    bool everEnabled_ = false;
};

}  // namespace cid
