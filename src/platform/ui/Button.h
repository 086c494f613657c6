#pragma once
// A button: a press and release on it calls its click listeners while it is
// interactable. A button that is not interactable still takes the touches that land
// on it, as a greyed-out button on a panel does, so nothing behind it is pressed.

#include "platform/content/EventBinding.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cid {

class Button : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    static void DeclareFields(FieldSet<Button>& f);

    bool interactable = true;
    // Calls set in content; they run before the listeners added at run time.
    EventBinding onClickCalls;
    UiEvent<> onClick;

    // Interactable and enabled on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by a pointer that pressed it (for drawing the pressed look).
    bool pressed() const { return pressed_; }
    // When a pointer that pressed it last let go (unscaled seconds), for the bounce it
    // is drawn with; far in the past before that.
    double releasedAt() const { return releasedAt_; }
    // Clicks it as a tap would, when it is interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
    double releasedAt_ = -1e9;
};

}  // namespace cid
