#pragma once
// A value in a range, shown by a fill and a handle and set by dragging along the
// slider from left to right (on a screen overlay canvas). Its value always lies
// within minValue..maxValue, and is a whole number when wholeNumbers is set.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cid {

class RectTransform;

class Slider : public Behaviour, public PointerDownHandler, public DragHandler {
public:
    static void DeclareFields(FieldSet<Slider>& f);

    bool interactable = true;
    // Stretched from the left edge to the value, and placed at the value.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Where the value lies in the range, 0..1.
    float normalizedValue() const;

    // Clamps (and rounds), then tells the listeners when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    void Awake() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Constrain(float v) const;
    void Store(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
};

}  // namespace cid
