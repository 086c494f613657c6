#pragma once
// Lays out the canvases of a world and lists their graphics in draw order. Work is
// done only for elements whose inputs changed, below a changed rectangle, or after
// the screen changed; an unchanged interface costs a walk of its active elements.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Trackable.h"
#include "platform/ui/UiRect.h"

namespace cid {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class World;
struct Screen;

struct UiDrawItem {
    RectTransform* rect;
    Graphic* graphic;
    Canvas* canvas;  // the root canvas
    int order;       // the sorting order it draws at: its root canvas's, or an inner one's that overrides it
    // On the first element of a modal canvas: the shade and the touch barrier go under it.
    const Canvas* modal = nullptr;
};

class UiLayout {
public:
    void Run(World& world, const Screen& screen);
    // Screen overlays are enlarged by this (Canvas::ScaleFactorFor).
    void SetInterfaceScale(float scale) { interfaceScale_ = scale; }
    float interfaceScale() const { return interfaceScale_; }

    // Root canvases of active objects, bottom first.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Graphics of active elements, bottom first, for drawing and for hit tests: valid
    // until the end of the frame, when removed objects go (the next layout rebuilds it).
    const std::vector<UiDrawItem>& drawList() const { return drawList_; }

    static RectTransform* FindRect(const GameObject& object);

private:
    struct Parent {
        const UiRect* rect;
        glm::vec2 scale;
        glm::vec2 offset;
        SlotId id;
        std::uint64_t version;
        Canvas* canvas;
        int order;
    };
    void LayoutCanvas(Canvas& canvas, const Screen& screen);
    void Visit(GameObject& object, const Parent& parent);
    static void Place(RectTransform& rect, Transform& transform, const Parent& parent);
    // Moves the elements of inner canvases that override the sorting to their order,
    // keeping the order of the rest.
    void SortOverrides();

    std::vector<Canvas*> found_, canvases_;
    std::vector<UiDrawItem> drawList_, sorted_;
    std::vector<std::pair<bool, int>> orders_;  // reused by SortOverrides
    bool overridden_ = false;  // an inner canvas overrides the sorting this frame
    const Canvas* modalPending_ = nullptr;  // a modal canvas whose first element is still to come
    float interfaceScale_ = 1;
};

}  // namespace cid
