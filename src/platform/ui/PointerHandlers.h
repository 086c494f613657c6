#pragma once
// Interfaces a behaviour implements to take pointer events on its interface element.
// An event goes to the nearest object, from the element hit upwards through its
// parents, with a behaviour implementing that event's interface; so a label inside a
// button hands the button its press. Disabled behaviours take nothing.

#include "platform/ui/PointerEvent.h"

namespace cid {

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Told when the pointer that pressed this element is released, wherever it is.
class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Told when a pointer is pressed and released on this same element.
class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

// Told every frame in which the pointer that pressed this element moves.
class DragHandler {
public:
    virtual void OnDrag(const PointerEvent& event) = 0;

protected:
    ~DragHandler() = default;
};

}  // namespace cid
