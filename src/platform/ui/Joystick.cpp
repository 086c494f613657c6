/*
 * Turns one pointer's drag into a direction and moves the handle image to match. OnPointerDown
 * claims the pointer, OnDrag passes its position to Follow, and OnPointerUp lets go; Show is where
 * the value is stored and the handle placed. An override takes precedence over dragging until it
 * is cleared.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace cid {

void Joystick::DeclareFields(FieldSet<Joystick>& f) {
    f.Add("background", &Joystick::background)
        .Add("handle", &Joystick::handle)
        .Add("handleRange", &Joystick::handleRange);
}

Image* Joystick::backgroundImage() const { return background.get(); }
Image* Joystick::handleImage() const { return handle.get(); }

void Joystick::Awake() {
    if (!background) background = Handle<Image>(GetComponent<Image>());
}

void Joystick::OnDisable() {
    dragging_ = false;
    // An override outlives disabling; a drag does not, since its release may not arrive here.
    if (!overridden_) Show(glm::vec2(0.0f));
}

void Joystick::SetOverride(glm::vec2 values) {
    overridden_ = true;
    // Drops the drag in progress, so a finger still down after ClearOverride must press again to
    // steer.
    dragging_ = false;
    // Clamps each axis by itself, so (1, 1) stays as it is, while a drag is limited by its length.
    Show(glm::clamp(values, glm::vec2(-1.0f), glm::vec2(1.0f)));
}

void Joystick::ClearOverride() {
    overridden_ = false;
    Show(glm::vec2(0.0f));
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    // A second finger cannot take over while the first one holds the joystick.
    if (overridden_ || dragging_) return;
    const Image* back = background.get();
    const RectTransform* rect = back ? back->rectTransform() : nullptr;
    if (!rect || !rect->canvasRect().Contains(event.position)) return;
    dragging_ = true;
    pointerId_ = event.pointerId;
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (dragging_ && !overridden_ && event.pointerId == pointerId_) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (!dragging_ || event.pointerId != pointerId_) return;
    dragging_ = false;
    if (!overridden_) Show(glm::vec2(0.0f));
}

void Joystick::Follow(glm::vec2 screenPoint) {
    const Image* back = background.get();
    const RectTransform* rect = back ? back->rectTransform() : nullptr;
    if (!rect) return;
    const glm::vec2 radius = rect->canvasRect().size() * 0.5f;
    // Guards the division below; the rectangle has no size before it is laid out.
    if (radius.x <= 0 || radius.y <= 0) return;
    glm::vec2 v = (screenPoint - rect->canvasRect().center()) / radius;
    const float length = glm::length(v);
    // Keeps the direction and shortens the length to 1: with a radius of 100, a point 150 right
    // and 200 up gives (1.5, 2), length 2.5, and so (0.6, 0.8).
    if (length > 1) v /= length;
    Show(v);
}

void Joystick::Show(glm::vec2 value) {
    value_ = value;
    const Image* back = background.get();
    const Image* knob = handle.get();
    const RectTransform* backRect = back ? back->rectTransform() : nullptr;
    RectTransform* knobRect = knob ? knob->rectTransform() : nullptr;
    // Uses rect(), in canvas units like the anchored position, whereas Follow measures in
    // canvasRect(), which matches the pointer's space.
    if (backRect && knobRect) knobRect->SetAnchoredPosition(value * backRect->rect().size() * 0.5f * handleRange);
}

CID_REGISTER_COMPONENT(Joystick);

}  // namespace cid
