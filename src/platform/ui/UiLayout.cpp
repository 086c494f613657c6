/*
 * Finds the enabled canvases that have no canvas above them, orders them bottom first and walks
 * down each one, setting active elements' rectangles from their parents' and listing a graphic
 * before those of its children. Versions carry change downwards: a parent that changed gets a new
 * number, and a child that remembers the old one is computed again. An element also keeps the
 * position last written to its transform, so a later difference shows that something else moved
 * it.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace cid {
namespace {

// One counter serves canvases and rectangles, so two separate changes never get the same number,
// and counting from 1 leaves 0 free for a canvas not yet laid out.
std::uint64_t NextVersion() {
    static std::uint64_t version = 0;
    return ++version;
}

bool HasCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

// Bottom first: canvases in the world under screen overlays, then by sorting order.
bool DrawsBelow(const Canvas& a, const Canvas& b) {
    if (a.isScreenOverlay() != b.isScreenOverlay()) return !a.isScreenOverlay();
    return a.sortingOrder < b.sortingOrder;
}

// Sorts the corners per axis, because a negative scale swaps them: with scale -1, -10..30 becomes
// 10..-30 and is stored as -30..10.
UiRect Bounds(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

// An inner canvas that draws at an order of its own.
const Canvas* OverridingCanvas(const GameObject& object) {
    static const TypeInfo* const type = &TypeOf<Canvas>();
    for (const auto& c : object.components())
        if (&c->type() == type) {
            const auto* canvas = static_cast<const Canvas*>(c.get());
            return canvas->overrideSorting && canvas->enabled() ? canvas : nullptr;
        }
    return nullptr;
}

}  // namespace

RectTransform* UiLayout::FindRect(const GameObject& object) {
    // An exact type match, so the walk over every element costs no casts.
    static const TypeInfo* const type = &TypeOf<RectTransform>();
    for (const auto& c : object.components())
        if (&c->type() == type) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

void UiLayout::Run(World& world, const Screen& screen) {
    found_.clear();
    world.FindObjectsOfType(found_);
    canvases_.clear();
    for (Canvas* c : found_) {
        if (!c->enabled() || HasCanvasAbove(*c)) continue;
        // Insertion keeps scene order among equals without a sort buffer.
        auto at = canvases_.end();
        while (at != canvases_.begin() && DrawsBelow(*c, **(at - 1))) --at;
        // With orders 0 and 5 in place, another 0 steps back past the 5 and stops after the first
        // 0, since equals do not draw below each other.
        canvases_.insert(at, c);
    }
    drawList_.clear();
    overridden_ = false;
    modalPending_ = nullptr;
    for (Canvas* c : canvases_) LayoutCanvas(*c, screen);
    if (overridden_) SortOverrides();
}

// Groups the list by world or overlay first and by order second, keeping the sequence within a
// group: overlay items of orders 0, 5, 0 come out as 0, 0, 5. Since false sorts before true, world
// items stay at the bottom whatever their order.
void UiLayout::SortOverrides() {
    orders_.clear();
    for (const UiDrawItem& item : drawList_) {
        const std::pair<bool, int> key(item.canvas->isScreenOverlay(), item.order);
        if (std::find(orders_.begin(), orders_.end(), key) == orders_.end()) orders_.push_back(key);
    }
    std::sort(orders_.begin(), orders_.end());
    // One pass per order: a handful of orders on a screen.
    sorted_.clear();
    for (const auto& key : orders_)
        for (const UiDrawItem& item : drawList_)
            if (item.order == key.second && item.canvas->isScreenOverlay() == key.first) sorted_.push_back(item);
    drawList_.swap(sorted_);
}

void UiLayout::LayoutCanvas(Canvas& canvas, const Screen& screen) {
    const float factor = canvas.ScaleFactorFor(screen, interfaceScale_);
    RectTransform* own = FindRect(canvas.gameObject());
    UiRect root;
    glm::vec2 scale(1.0f), offset(0.0f);
    if (canvas.isScreenOverlay()) {
        const glm::vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
        const glm::vec2 size = pixels / factor;
        // Canvas units with the origin in the middle: at 1920 pixels and a factor of 2 the width
        // is 960, the root runs from -480 to 480, and -480 * 2 + 960 puts its left edge at pixel
        // 0. Overlay canvas rectangles are therefore in screen pixels.
        root = {-size * 0.5f, size * 0.5f};
        scale = glm::vec2(factor);
        offset = pixels * 0.5f;
        if (own) {
            own->sizeDelta_ = size;
            own->pivot_ = glm::vec2(0.5f);
        }
    } else {
        const glm::vec2 size = own ? own->sizeDelta_ : glm::vec2(0.0f);
        const glm::vec2 pivot = own ? own->pivot_ : glm::vec2(0.5f);
        root = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    }
    // A new version is given only on a real change; otherwise the elements below find the number
    // they remember and can skip their work.
    if (canvas.version_ == 0 || root != canvas.rootRect_ || scale != canvas.rootScale_ ||
        offset != canvas.rootOffset_ || factor != canvas.scaleFactor_) {
        canvas.rootRect_ = root;
        canvas.rootScale_ = scale;
        canvas.rootOffset_ = offset;
        canvas.scaleFactor_ = factor;
        canvas.version_ = NextVersion();
    }
    Parent top{&canvas.rootRect_, scale, offset, own ? own->slotId() : canvas.slotId(), canvas.version_, &canvas,
               canvas.sortingOrder};
    if (own) {
        if (own->version_ != canvas.version_) {
            own->rect_ = root;
            own->canvasRect_ = Bounds(scale * root.min + offset, scale * root.max + offset);
            own->toCanvasScale_ = scale;
            own->toCanvasOffset_ = offset;
            own->canvas_ = Handle<Canvas>(&canvas);
            own->version_ = canvas.version_;
            own->laidOut_ = true;
            own->dirty_ = false;
        }
        if (Graphic* g = own->graphic_.get()) drawList_.push_back({own, g, &canvas, canvas.sortingOrder});
    }
    for (Transform* child : canvas.transform().children()) Visit(child->gameObject(), top);
}

// An inactive object cuts off its whole branch. An object without a rectangle takes no part in the
// layout: its children are placed against the nearest rectangle above, and its own transform is
// not applied.
void UiLayout::Visit(GameObject& object, const Parent& parent) {
    if (!object.activeSelf()) return;
    Parent mine = parent;
    if (RectTransform* rect = FindRect(object)) {
        Place(*rect, object.transform(), parent);
        mine = {&rect->rect_,   rect->toCanvasScale_, rect->toCanvasOffset_, rect->slotId(),
                rect->version_, parent.canvas,        parent.order};
        if (const Canvas* inner = OverridingCanvas(object)) {
            mine.order = inner->sortingOrder;
            overridden_ = true;
            if (inner->modal && parent.canvas->isScreenOverlay()) modalPending_ = inner;
        }
        if (Graphic* g = rect->graphic_.get()) {
            // The first graphic at or below a modal canvas takes the mark, and clearing it keeps
            // later ones from taking it too.
            drawList_.push_back({rect, g, parent.canvas, mine.order, modalPending_});
            modalPending_ = nullptr;
        }
    }
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), mine);
    // A modal canvas with nothing drawn under it holds nothing.
    if (modalPending_ && &modalPending_->gameObject() == &object) modalPending_ = nullptr;
}

void UiLayout::Place(RectTransform& rect, Transform& transform, const Parent& parent) {
    const glm::vec3 local = transform.localPosition();
    const glm::vec2 xy(local);
    const glm::vec2 scale(transform.localScale());
    const bool moved = rect.laidOut_ && xy != rect.writtenPosition_;
    const bool newParent = rect.laidOut_ && parent.id != rect.parentId_;
    if (moved && !newParent) {
        // An anchor point of 100 and a transform moved to 130 give an anchored position of 30,
        // which later layouts keep when the parent is resized.
        rect.anchoredPosition_ = xy - rect.anchorPoint_;
        rect.dirty_ = true;
    }
    if (rect.laidOut_ && !rect.dirty_ && !newParent && parent.version == rect.parentVersion_ &&
        scale == rect.seenScale_)
        return;
    const glm::vec2 parentSize = parent.rect->size();
    // Anchors are fractions of the parent: in a parent from -100 to 100, anchors 0 and 1 span it
    // all, a size delta of -20 leaves 180, and a pivot of 0.5 puts the anchor point at 0.
    const glm::vec2 anchorMin = parent.rect->min + rect.anchorMin_ * parentSize;
    const glm::vec2 anchorMax = parent.rect->min + rect.anchorMax_ * parentSize;
    const glm::vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * rect.pivot_;
    // A place given before the first layout, or kept while changing parent, is measured
    // from the new anchor point.
    if ((!rect.laidOut_ && xy != glm::vec2(0.0f)) || (newParent && moved)) rect.anchoredPosition_ = xy - anchorPoint;

    const glm::vec2 size = anchorMax - anchorMin + rect.sizeDelta_;
    const glm::vec2 position = anchorPoint + rect.anchoredPosition_;
    const UiRect own{-rect.pivot_ * size, (glm::vec2(1.0f) - rect.pivot_) * size};
    const glm::vec2 toScale = parent.scale * scale;
    const glm::vec2 toOffset = parent.scale * position + parent.offset;
    // Compares results, not inputs, so a change that leaves the rectangle as it was does not set
    // off the elements below.
    if (!rect.laidOut_ || own != rect.rect_ || toScale != rect.toCanvasScale_ || toOffset != rect.toCanvasOffset_ ||
        parent.canvas != rect.canvas_.get()) {
        rect.rect_ = own;
        rect.toCanvasScale_ = toScale;
        rect.toCanvasOffset_ = toOffset;
        rect.canvasRect_ = Bounds(toScale * own.min + toOffset, toScale * own.max + toOffset);
        rect.canvas_ = Handle<Canvas>(parent.canvas);
        rect.version_ = NextVersion();
    }
    // Remembered even when the result is unchanged, or the early return above would fail at every
    // run.
    rect.parentId_ = parent.id;
    rect.parentVersion_ = parent.version;
    rect.seenScale_ = scale;
    rect.anchorPoint_ = anchorPoint;
    rect.dirty_ = false;
    rect.laidOut_ = true;
    rect.writtenPosition_ = position;
    if (xy != position) transform.SetLocalPosition({position.x, position.y, local.z});
}

}  // namespace cid
