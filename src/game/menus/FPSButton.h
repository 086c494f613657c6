#pragma once
// The frame-rate switch: ChangeValue shows the counter ("ON") or hides it ("OFF"). It
// starts off in every scene; the scene is authored in that state.

#include "game/menus/SwitchKnob.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;
class RectTransform;
class Text;

class FPSButton : public Behaviour {
public:
    Handle<GameObject> fpsCounter;
    Handle<RectTransform> uiRect;
    Handle<Text> buttonText;
    bool toggled = false;
    SwitchKnob knob;

    void Start() override;
    void ChangeValue();

    static void DeclareFields(FieldSet<FPSButton>& f);
};

}  // namespace cid
