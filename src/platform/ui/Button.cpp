/*
 * Turns pointer events into clicks and keeps the press state used for drawing; taps and direct
 * calls both go through Click.
 */
#include "platform/ui/Button.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace cid {

void Button::DeclareFields(FieldSet<Button>& f) {
    f.Add("interactable", &Button::interactable).Add("onClick", &Button::onClickCalls);
    f.Method("Click", &Button::Click);
}

void Button::Click() {
    // Checked once, so a content call that disables the button does not stop the onClick
    // listeners.
    if (!IsInteractable()) return;
    onClickCalls.Invoke();
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&) {
    // Only a press accepted while interactable counts as a release.
    if (pressed_) releasedAt_ = world().time().unscaledTime;
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

CID_REGISTER_COMPONENT(Button);

}  // namespace cid
