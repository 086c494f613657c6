/*
 * Forwards pointer presses, releases and clicks to two sets of listeners, those set in content
 * first and then those added at run time.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

void EventTrigger::DeclareFields(FieldSet<EventTrigger>& f) {
    f.Add("onPointerDown", &EventTrigger::onPointerDownCalls)
        .Add("onPointerUp", &EventTrigger::onPointerUpCalls)
        .Add("onPointerClick", &EventTrigger::onPointerClickCalls);
}

void EventTrigger::OnPointerDown(const PointerEvent& event) {
    // The content calls are invoked without the event; only run-time listeners receive it, here
    // and in the two methods below.
    onPointerDownCalls.Invoke();
    pointerDown.Invoke(event);
}

void EventTrigger::OnPointerUp(const PointerEvent& event) {
    onPointerUpCalls.Invoke();
    pointerUp.Invoke(event);
}

void EventTrigger::OnPointerClick(const PointerEvent& event) {
    onPointerClickCalls.Invoke();
    pointerClick.Invoke(event);
}

CID_REGISTER_COMPONENT(EventTrigger);

}  // namespace cid
