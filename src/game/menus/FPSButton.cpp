/*
 * Flips `toggled` on each press and drives the counter, the label and the knob from that one flag,
 * so the three stay in step.
 */
#include "game/menus/FPSButton.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(FPSButton);

void FPSButton::DeclareFields(FieldSet<FPSButton>& f) {
    f.Add("fpsCounter", &FPSButton::fpsCounter).Add("toggled", &FPSButton::toggled);
    f.Method("ChangeValue", &FPSButton::ChangeValue);
}

// Caches the handles ChangeValue writes through. It leaves the label and knob as authored, so they
// must already match `toggled`.
void FPSButton::Start() {
    knob = SwitchKnob{};
    uiRect = Handle<RectTransform>(GetComponent<RectTransform>());
    buttonText = Handle<Text>(GetComponentInChildren<Text>(true));
}

void FPSButton::ChangeValue() {
    toggled = !toggled;
    if (GameObject* counter = fpsCounter.get()) counter->SetActive(toggled);
    if (Text* text = buttonText.get()) text->text = toggled ? "ON" : "OFF";
    knob.Place(uiRect.get(), toggled);
}

}  // namespace cid
