/*
 * Keeps a number in a range and shows it through the anchors of a fill and a handle. Pointer
 * presses and drags become a fraction of the slider's width, then a value for SetValue. The
 * setters meet in Store, which constrains the value, updates the visuals and tells listeners if
 * asked.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace cid {

void Slider::DeclareFields(FieldSet<Slider>& f) {
    f.Add("interactable", &Slider::interactable)
        .Add("minValue", &Slider::minValue_)
        .Add("maxValue", &Slider::maxValue_)
        .Add("wholeNumbers", &Slider::wholeNumbers_)
        .Add("value", &Slider::value_)
        .Add("fillRect", &Slider::fillRect)
        .Add("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
    if (std::isnan(v)) v = minValue_;
    // The bounds may be given in reverse, and std::clamp needs the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // An empty range reads as 0 instead of dividing by zero. A reversed one works too: from 10 to
    // 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return span == 0 ? 0 : std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::Store(float v, bool notify) {
    const float next = Constrain(v);
    if (next == value_) return;
    // Stored before listeners run, so one that sets the same value again stops at the check above.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Store(v, true); }
void Slider::SetValueWithoutNotify(float v) { Store(v, false); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Store(value_, true);
    // Store returns early when the value stays the same, yet its place can change: 5 in 0..10 lies
    // at 0.5, and in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Store(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Store(value_, true);
}

void Slider::Awake() {
    // Constrains the loaded value without raising onValueChanged.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    // Anchors are fractions of the parent, so both parts keep their place when the slider is
    // resized.
    if (RectTransform* fill = fillRect.get()) fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    if (RectTransform* handle = handleRect.get()) handle->SetAnchors({t, 0.0f}, {t, 1.0f});
}

void Slider::SetFromPointer(const PointerEvent& event) {
    // Blocks pointers; code can still set the value.
    if (!interactable) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect& r = rect->canvasRect();
    const float width = r.max.x - r.min.x;
    if (width <= 0) return;
    // A drag past either end reads as that end. From 100 to 300, a pointer at 150 gives 0.25,
    // which is 2 in a range of 0..8.
    const float t = std::clamp((event.position.x - r.min.x) / width, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event); }
void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event); }

CID_REGISTER_COMPONENT(Slider);

}  // namespace cid
