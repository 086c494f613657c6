#pragma once
// The interface's part of the frame. At the input step it brings the input up to
// date, lays out the canvases, and turns touches into pointer events:
//   - a touch that begins on an element presses it: the nearest handler above the
//     element hit (see PointerHandlers.h) gets OnPointerDown, and a press anywhere
//     else ends the editing of a text input;
//   - each frame the touch moves, the drag handler found at the press gets OnDrag;
//   - when it ends, the pressed element gets OnPointerUp, and OnPointerClick when the
//     touch ends over that same element (a cancelled touch never clicks).
// A touch hits the topmost graphic that receives touches: later siblings over earlier
// ones, children over parents, canvases by their order (Canvas.h). Graphics that are
// disabled, under an inactive object or not receiving touches are passed over. A touch
// that misses the elements of a modal window hits the window's own object.
//
// A button held still for kLongPressSeconds is a long press: the label listener, if one
// is set, gets the button, and lifting the finger then does not click it (a child who
// holds a button to hear its name does not also press it).
//
// The keyboard reaches every button too: Tab moves the focus to the next button that a
// tap could press (Shift+Tab to the one before), in the order they are drawn, and
// Return, Enter or Space click the focused one; the left and right arrows (or - and +)
// move a focused slider by a tenth of its range. Elements held down rather than clicked
// (a leak to plug, the run button) are in the round as well: the key presses them
// while it is held. The label listener hears of each element the focus comes to.
// Nothing is focused while a text input is being edited.
//
// It also owns the screen size the interface is laid out for.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldModule.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiProjection.h"

namespace cid {

class Button;
class Input;
class InputField;
class RectTransform;
class World;

class UiModule : public WorldModule {
public:
    // Finger ids of the taps made by Click, far from real fingers' ids.
    static constexpr int kClickFingerBase = 1000;
    static constexpr double kLongPressSeconds = 0.6;
    // How far a finger may wander (pixels) and still be holding still.
    static constexpr float kLongPressSlop = 12;

    const Screen& screen() const { return screen_; }
    void SetScreen(const Screen& screen) { screen_ = screen; }
    void SetProjection(UiProjection projection) { projection_ = std::move(projection); }
    // Larger letters and buttons on every screen overlay (Canvas::ScaleFactorFor).
    void SetInterfaceScale(float scale) { layout_.SetInterfaceScale(scale); }
    float interfaceScale() const { return layout_.interfaceScale(); }
    // Drawn in strong contrast (HighContrast.h).
    void SetHighContrast(bool on) { highContrast_ = on; }
    bool highContrast() const { return highContrast_; }

    void OnInput(World& world) override;

    // A button whose label the player asks to hear: held still, or reached by the keyboard.
    using LabelListener = std::function<void(GameObject& button)>;
    void SetLabelListener(LabelListener listener) { labelListener_ = std::move(listener); }
    // The element the keyboard is on, if any.
    GameObject* keyboardFocus() const { return keyboardFocus_.get(); }
    static constexpr int kKeyboardFingerId = 2000;
    static constexpr float kSliderSteps = 10;

    // Brings the layout up to date (done at every input step).
    void Layout(World& world);
    const UiLayout& layout() const { return layout_; }
    // The object of the topmost graphic that receives touches at a screen point, after
    // bringing the layout up to date; nullptr when the point is on no such graphic.
    GameObject* HitTest(World& world, glm::vec2 screenPoint);
    // The screen point of an element's centre, by the last layout.
    bool ScreenCenter(const RectTransform& rect, glm::vec2& out) const;

    // A tap at the centre of the active object with this name at the next input step:
    // pressed then and released one frame later, through the normal hit test, so a
    // covered or non-interactable element is not clicked. A tap that would not reach
    // the named object is logged as a warning (and still made).
    void Click(std::string objectName) { clicks_.push_back({std::move(objectName), {}}); }
    // The same tap on a given element, for callers that found it by something other
    // than its name (a label, a place in a list).
    void Click(GameObject& object) { clicks_.push_back({object.name(), Handle<GameObject>(object)}); }
    // What a tap at the centre of `target` would reach (a click handler, or one that
    // only wants the press), with the point in `point`; nullptr when the element is not
    // on screen or the tap would reach nothing.
    GameObject* TapReceiver(World& world, GameObject& target, glm::vec2& point);

    // The text input being edited, if any.
    InputField* focused() const;
    void Focus(InputField* field);
    void Unfocus(InputField* field);

    // The nearest object, from `hit` up through its parents, with an enabled behaviour
    // implementing I.
    template <typename I>
    static GameObject* FindHandler(GameObject* hit);

private:
    struct Pointer {
        int id = 0;
        Handle<GameObject> press;
        Handle<GameObject> drag;
        glm::vec2 pressPosition{0.0f};
        bool seen = false;
        bool released = false;
        double pressedAt = 0;  // unscaled seconds
        bool drifted = false;      // moved too far to be a long press
        bool longPressed = false;  // the long press was told: no click
    };

    // By the layout of this input step: its list holds no removed object yet.
    GameObject* Pick(glm::vec2 screenPoint) const;
    // The ray into the world through the point, made once per pick when an element in the world needs it.
    struct PickRay {
        bool tried = false, valid = false;
        glm::vec3 origin{0.0f}, direction{0.0f};
    };
    GameObject* PickItem(const UiDrawItem& item, glm::vec2 point, PickRay& ray) const;
    void MakeClicks(World& world, Input& input);
    void Route(const Input& input, double now);
    void CheckLongPress(Pointer& pointer, glm::vec2 position, double now);
    void Navigate(const Input& input);
    // The elements a tap would press now, in drawing order.
    void Reachable(std::vector<GameObject*>& out) const;
    void MoveFocus(bool back);
    // Lets go of an element the keyboard holds down.
    void ReleaseKeyboardHold();
    void Press(Pointer& pointer, const PointerEvent& event);
    void Release(Pointer& pointer, const PointerEvent& event, bool canceled);
    void TypeInto(const Input& input);

    Screen screen_;
    UiProjection projection_;
    UiLayout layout_;
    std::vector<Pointer> pointers_;
    struct PendingClick {
        std::string name;
        Handle<GameObject> object;  // empty: the first active object with the name
    };
    std::vector<PendingClick> clicks_, clicking_;
    int clickCount_ = 0;
    Handle<InputField> focused_;
    LabelListener labelListener_;
    Handle<GameObject> keyboardFocus_;
    std::string heldKey_;  // the key holding the focused element down, if any
    std::vector<GameObject*> reachable_;  // reused from one Tab to the next
    bool highContrast_ = false;
};

template <typename I>
GameObject* UiModule::FindHandler(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* b = static_cast<Behaviour*>(c.get());
            if (b->isActiveAndEnabled() && dynamic_cast<I*>(b)) return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace cid
