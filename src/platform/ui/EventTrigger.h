#pragma once
// Pointer press, release and click listeners on an element, for behaviours that
// react to a press being held (a run button) rather than to a click.

#include "platform/content/EventBinding.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cid {

class EventTrigger : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    static void DeclareFields(FieldSet<EventTrigger>& f);

    // Calls set in content run before the listeners added at run time.
    EventBinding onPointerDownCalls, onPointerUpCalls, onPointerClickCalls;
    UiEvent<const PointerEvent&> pointerDown, pointerUp, pointerClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace cid
