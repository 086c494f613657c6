#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// It sits beside the object's Transform, which keeps the rest of the placement: the
// layout writes the element's pivot point into the Transform's local x and y (in
// canvas units, relative to the parent's pivot), so the Transform places the element
// in the world for a canvas in the world. A local position that game code sets on the
// Transform moves the element: anchoredPosition follows it. (Before the first layout
// a local x and y other than zero, such as a copy made at a position, does the same;
// content therefore places elements with anchoredPosition and leaves x and y at 0.)
// The Transform's local x and y scale resize the element and its children about its
// pivot. Rotations are not part of the layout, nor of touches: rectangles stay upright in
// their canvas. On a screen overlay an element's own turn about the screen's normal is
// drawn, about its pivot (a compass hand); its children are drawn upright.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                 the point of the element (as a fraction of its size) that is placed
//   anchoredPosition      offset of the pivot from its anchor point, in canvas units
//   sizeDelta             size added to the anchor box's size, in canvas units
//
// Results are cached and recomputed only when an input changed, an ancestor's
// rectangle changed or the screen did; they are valid after the interface's layout
// step (every frame's input step, or UiModule::Layout).

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Trackable.h"
#include "platform/ui/UiRect.h"

namespace cid {

class Canvas;
class Graphic;

class RectTransform final : public Behaviour {
public:
    static void DeclareFields(FieldSet<RectTransform>& f);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(glm::vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    void SetPivot(glm::vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(glm::vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(glm::vec2 v) { Set(sizeDelta_, v); }

    // The element's rectangle in its own units, relative to its pivot.
    const UiRect& rect() const { return rect_; }
    // The rectangle in its root canvas's space: screen pixels for a screen overlay
    // canvas, the canvas's local units for a canvas placed in the world.
    const UiRect& canvasRect() const { return canvasRect_; }
    // Canvas space from the element's own units: canvas = localToCanvasScale * p + localToCanvasOffset.
    glm::vec2 localToCanvasScale() const { return toCanvasScale_; }
    glm::vec2 localToCanvasOffset() const { return toCanvasOffset_; }
    // The root canvas at the last layout; empty before it or outside any canvas.
    Canvas* canvas() const;

    // The element's graphic (text, image...), if it has one.
    Graphic* graphic() const;

private:
    friend class Graphic;
    friend class UiLayout;
    template <typename T>
    void Set(glm::vec2& field, T value) {
        if (field == value) return;
        field = value;
        dirty_ = true;
    }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};

    UiRect rect_;
    UiRect canvasRect_;
    glm::vec2 toCanvasScale_{1.0f};
    glm::vec2 toCanvasOffset_{0.0f};
    Handle<Canvas> canvas_;
    Handle<Graphic> graphic_;

    // What the cached results were computed from.
    bool dirty_ = true;
    bool laidOut_ = false;
    SlotId parentId_;
    std::uint64_t parentVersion_ = 0;
    glm::vec2 writtenPosition_{0.0f};
    glm::vec2 anchorPoint_{0.0f};  // the pivot's place before anchoredPosition, in the parent
    glm::vec2 seenScale_{1.0f};
    std::uint64_t version_ = 0;  // changes whenever the results change
};

}  // namespace cid
