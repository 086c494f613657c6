#pragma once
// The on-screen joystick: a drag that starts on its background moves the handle
// within the background's circle and sets Horizontal and Vertical (each -1..1, and
// together never beyond the unit circle: a drag past the edge reads as the edge).
// Releasing the drag returns both to 0 and the handle to the centre.
//
// Set up as an overlay element: the background image (this object's own image when
// not set), and the handle image a child of the background anchored at its centre.
// The values can also be set directly (the headless input script does), which holds
// them and ignores drags until cleared.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace cid {

class Image;

class Joystick : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    static void DeclareFields(FieldSet<Joystick>& f);

    Handle<Image> background;
    Handle<Image> handle;
    // How far the handle travels, in background radii.
    float handleRange = 1;

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    glm::vec2 Direction() const { return value_; }
    Image* backgroundImage() const;
    Image* handleImage() const;

    // Holds the values (each clamped to -1..1) until ClearOverride.
    void SetOverride(glm::vec2 values);
    void ClearOverride();
    bool overridden() const { return overridden_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void Follow(glm::vec2 screenPoint);
    void Show(glm::vec2 value);

    glm::vec2 value_{0.0f};
    bool overridden_ = false;
    bool dragging_ = false;
    int pointerId_ = 0;
};

}  // namespace cid
