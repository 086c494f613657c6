/*
 * Runs the interface's step of the frame in a fixed order: poll the input, lay out the canvases,
 * turn queued clicks into touches, turn touches into pointer events, then serve the edited text
 * field and the keyboard focus. The layout comes first because the later hit tests read its draw
 * list, and clicks come before routing so that their touches go the way of real ones. A press
 * stores its targets in a Pointer, which the moves and the release then use. Targets are kept as
 * handles, since a handler may remove an object between two steps.
 */
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace cid {
namespace {

// Every enabled behaviour of the object implementing I gets the event.
template <typename I, typename F>
void Send(GameObject* object, F&& call) {
    if (!object) return;
    // Tested before each round, so the loop ends if a handler removes the object. The enabled
    // state is also read per round, so a handler can switch off a later one.
    Handle<GameObject> alive(object);
    // Indexed: a handler may add components to its own object.
    for (std::size_t i = 0; alive && i < object->components().size(); ++i) {
        auto* b = static_cast<Behaviour*>(object->components()[i].get());
        if (!b->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(b)) call(*handler);
    }
}

}  // namespace

void UiModule::OnInput(World& world) {
    InputModule* input = world.module<InputModule>();
    if (input) input->Poll(world);
    Layout(world);
    if (!input) return;
    MakeClicks(world, input->input());
    Route(input->input(), world.time().unscaledTime);
    TypeInto(input->input());
    Navigate(input->input());
}

void UiModule::Layout(World& world) { layout_.Run(world, screen_); }

GameObject* UiModule::HitTest(World& world, glm::vec2 screenPoint) {
    // Callers outside the input step may have changed elements since the last layout; within the
    // step, Pick is used directly on the list already built.
    Layout(world);
    return Pick(screenPoint);
}

GameObject* UiModule::Pick(glm::vec2 point) const {
    PickRay ray;
    const auto& items = layout_.drawList();
    // Goes from top to bottom, the reverse of drawing. The modal mark sits on the first graphic of
    // its canvas, so the graphics drawn over it have been tried by the time it is met, and while
    // the window is enabled nothing beneath it is reached.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (GameObject* hit = PickItem(*it, point, ray)) return hit;
        // A modal window takes the touches that miss its elements.
        if (it->modal && it->modal->isActiveAndEnabled()) return &it->modal->gameObject();
    }
    return nullptr;
}

GameObject* UiModule::PickItem(const UiDrawItem& item, glm::vec2 point, PickRay& ray) const {
    const Graphic& g = *item.graphic;
    if (!g.raycastTarget) return nullptr;
    const RectTransform& rect = *item.rect;
    if (item.canvas->isScreenOverlay()) {
        if (!rect.canvasRect().Contains(point)) return nullptr;
    } else {
        if (!ray.tried) {
            ray.tried = true;
            ray.valid = projection_.screenPointToRay && projection_.screenPointToRay(point, ray.origin, ray.direction);
        }
        if (!ray.valid) return nullptr;
        // In the element's own plane, so elements turned away from their canvas still hit.
        const glm::mat4 toLocal = glm::inverse(rect.transform().localToWorldMatrix());
        const glm::vec3 o(toLocal * glm::vec4(ray.origin, 1.0f));
        const glm::vec3 d(toLocal * glm::vec4(ray.direction, 0.0f));
        if (std::abs(d.z) < 1e-12f) return nullptr;
        // The element lies in its local plane z = 0: an origin at z 10 and a direction of -2 meet
        // it at t = 5. A negative t lies behind the ray's start.
        const float t = -o.z / d.z;
        if (t < 0 || !rect.rect().Contains(glm::vec2(o + t * d))) return nullptr;
    }
    // Checked at the hit: a handler earlier in this step may have switched it off.
    if (g.isActiveAndEnabled() && !g.gameObject().destroyed()) return &g.gameObject();
    return nullptr;
}

bool UiModule::ScreenCenter(const RectTransform& rect, glm::vec2& out) const {
    const Canvas* canvas = rect.canvas();
    if (!canvas) return false;
    if (canvas->isScreenOverlay()) {
        out = rect.canvasRect().center();
        return true;
    }
    const glm::vec3 world = rect.transform().TransformPoint(glm::vec3(rect.rect().center(), 0.0f));
    return projection_.worldToScreenPoint && projection_.worldToScreenPoint(world, out);
}

GameObject* UiModule::TapReceiver(World& world, GameObject& target, glm::vec2& point) {
    Layout(world);
    const RectTransform* rect = target.activeInHierarchy() ? UiLayout::FindRect(target) : nullptr;
    if (!rect || !ScreenCenter(*rect, point)) return nullptr;
    GameObject* hit = Pick(point);
    GameObject* receiver = FindHandler<PointerClickHandler>(hit);
    return receiver ? receiver : FindHandler<PointerDownHandler>(hit);
}

void UiModule::MakeClicks(World& world, Input& input) {
    if (clicks_.empty()) return;
    // Swapped out so that the queue is empty for requests made by handlers later in this step;
    // those wait for the next one.
    clicking_.swap(clicks_);
    for (const PendingClick& click : clicking_) {
        const std::string& name = click.name;
        GameObject* target = click.object ? click.object.get() : world.Find(name);
        const RectTransform* rect = target && target->activeInHierarchy() ? UiLayout::FindRect(*target) : nullptr;
        glm::vec2 point(0.0f);
        if (!rect || !ScreenCenter(*rect, point)) {
            Log::Warningf("click on \"{}\": no active interface element with that name is on screen", name);
            continue;
        }
        GameObject* hit = Pick(point);
        // What takes the tap: a click handler, or one that only wants the press.
        GameObject* receiver = FindHandler<PointerClickHandler>(hit);
        if (!receiver) receiver = FindHandler<PointerDownHandler>(hit);
        if (receiver != target) {
            const std::string reached = receiver ? "\"" + receiver->name() + "\""
                                        : hit    ? "\"" + hit->name() + "\", which takes no taps"
                                                 : "nothing";
            Log::Warningf("click on \"{}\" at ({}, {}) reached {}", name, point.x, point.y, reached);
        } else if (const Button* button = target->GetComponent<Button>(); button && !button->IsInteractable()) {
            Log::Warningf("click on \"{}\": the button is not interactable", name);
        }
        // A finger id of its own for each tap keeps two taps in one step apart as separate
        // pointers, such as 1000 and 1001.
        const int finger = kClickFingerBase + clickCount_++;
        input.TouchDown(finger, point);
        input.TouchUp(finger, point);  // held back by the input to the next frame
    }
    clicking_.clear();
}

void UiModule::Route(const Input& input, double now) {
    for (Pointer& p : pointers_) p.seen = false;
    for (const Touch& t : input.touches()) {
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
        // Only a beginning touch makes a pointer; one first met in a later phase has no press to
        // refer to and is passed over.
        if (t.phase == TouchPhase::Began && it == pointers_.end()) {
            pointers_.push_back({t.fingerId, {}, {}, t.position, false, false, now, false, false});
            it = pointers_.end() - 1;
        }
        if (it == pointers_.end()) continue;
        Pointer& p = *it;
        p.seen = true;
        const PointerEvent event{t.fingerId, t.position, t.deltaPosition, p.pressPosition};
        switch (t.phase) {
            case TouchPhase::Began: Press(p, event); break;
            case TouchPhase::Moved:
                Send<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnDrag(event); });
                CheckLongPress(p, t.position, now);
                break;
            case TouchPhase::Stationary: CheckLongPress(p, t.position, now); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(p, event, t.phase == TouchPhase::Canceled);
                p.released = true;
                break;
        }
    }
    // A pointer whose touch went without this module seeing it end is released unclicked.
    for (Pointer& p : pointers_) {
        if (p.seen) continue;
        const PointerEvent event{p.id, p.pressPosition, glm::vec2(0.0f), p.pressPosition};
        Send<PointerUpHandler>(p.press.get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    }
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen || p.released; });
}

void UiModule::CheckLongPress(Pointer& p, glm::vec2 position, double now) {
    // Without a listener no press becomes long, so a slow tap still clicks.
    if (!labelListener_ || p.longPressed || p.drifted) return;
    // Drifting is final: a finger that wanders 13 pixels off and comes back can no longer make a
    // long press, though it can still click.
    if (glm::length(position - p.pressPosition) > kLongPressSlop) {
        p.drifted = true;
        return;
    }
    if (now - p.pressedAt < kLongPressSeconds) return;
    GameObject* pressed = p.press.get();
    if (!pressed || !pressed->GetComponent<Button>()) return;
    // Set before the listener is called, so it hears of the press once; Release reads the flag to
    // leave out the click.
    p.longPressed = true;
    labelListener_(*pressed);
}

namespace {

// What the keyboard can take: a button, a slider, or an element that is pressed and let
// go (not one that is dragged, as the joystick).
bool KeyboardTarget(const GameObject& o) {
    // A button or slider decides alone; the handlers below are looked at only for other objects,
    // which need both a press and a release handler, on one behaviour or on two.
    if (const auto* button = o.GetComponent<Button>()) return button->IsInteractable();
    if (const auto* slider = o.GetComponent<Slider>()) return slider->interactable && slider->isActiveAndEnabled();
    bool down = false, up = false;
    for (const auto& c : o.components()) {
        const auto* b = static_cast<const Behaviour*>(c.get());
        if (!b->isActiveAndEnabled()) continue;
        if (dynamic_cast<const DragHandler*>(b)) return false;
        down = down || dynamic_cast<const PointerDownHandler*>(b);
        up = up || dynamic_cast<const PointerUpHandler*>(b);
    }
    return down && up;
}

bool Usable(const GameObject* o) { return o && !o->destroyed() && o->activeInHierarchy() && KeyboardTarget(*o); }

}  // namespace

void UiModule::Reachable(std::vector<GameObject*>& out) const {
    out.clear();
    for (const UiDrawItem& item : layout_.drawList()) {
        if (!item.canvas->isScreenOverlay()) continue;
        GameObject* o = &item.graphic->gameObject();
        if (!KeyboardTarget(*o) || std::find(out.begin(), out.end(), o) != out.end()) continue;
        // Only what a tap at its centre would reach: not an element under a panel.
        const glm::vec2 centre = item.rect->canvasRect().center();
        GameObject* hit = Pick(centre);
        GameObject* receiver = FindHandler<PointerClickHandler>(hit);
        if (!receiver) receiver = FindHandler<PointerDownHandler>(hit);
        // FindHandler climbs from what was hit, so a button still counts when its label, a child
        // drawn over it, takes the tap.
        if (receiver == o) out.push_back(o);
    }
}

void UiModule::ReleaseKeyboardHold() {
    if (heldKey_.empty()) return;
    heldKey_.clear();
    GameObject* o = keyboardFocus_.get();
    const RectTransform* rect = o ? UiLayout::FindRect(*o) : nullptr;
    if (!rect) return;
    const glm::vec2 at = rect->canvasRect().center();
    const PointerEvent event{kKeyboardFingerId, at, glm::vec2(0.0f), at};
    Send<PointerUpHandler>(o, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
}

void UiModule::MoveFocus(bool back) {
    // Must come before the focus changes, since the release goes to the element focused until now.
    ReleaseKeyboardHold();
    Reachable(reachable_);
    if (reachable_.empty()) {
        keyboardFocus_.reset();
        return;
    }
    const auto at = std::find(reachable_.begin(), reachable_.end(), keyboardFocus_.get());
    std::size_t next = back ? reachable_.size() - 1 : 0;
    if (at != reachable_.end()) {
        const auto i = static_cast<std::size_t>(at - reachable_.begin());
        // Wraps at both ends: of 5 elements, forward from 4 gives 5 % 5 = 0, and back from 0 gives
        // (0 + 5 - 1) % 5 = 4. Adding the size first keeps the unsigned index from going below
        // zero. A focus no longer in the list starts again at the first or last element.
        next = back ? (i + reachable_.size() - 1) % reachable_.size() : (i + 1) % reachable_.size();
    }
    keyboardFocus_ = Handle<GameObject>(*reachable_[next]);
    if (labelListener_) labelListener_(*reachable_[next]);
}

void UiModule::Navigate(const Input& input) {
    // Typing takes the keyboard: a held element is let go while the focus is still known, then the
    // focus is dropped.
    if (focused_) {
        ReleaseKeyboardHold();
        keyboardFocus_.reset();
        return;
    }
    if (input.GetKeyDown("tab")) {
        MoveFocus(input.GetKey("left shift") || input.GetKey("right shift"));
        return;
    }
    GameObject* o = keyboardFocus_.get();
    if (!Usable(o)) {
        heldKey_.clear();
        keyboardFocus_.reset();
        return;
    }
    if (!heldKey_.empty()) {
        // The second test catches a key that is up without a release having been reported in this
        // step.
        if (input.GetKeyUp(heldKey_) || !input.GetKey(heldKey_)) ReleaseKeyboardHold();
        return;
    }
    if (Slider* slider = o->GetComponent<Slider>()) {
        // A slider from 0 to 50 moves by 5 for each press.
        const float step = (slider->maxValue() - slider->minValue()) / kSliderSteps;
        if (input.GetKeyDown("left") || input.GetKeyDown("-")) slider->SetValue(slider->value() - step);
        if (input.GetKeyDown("right") || input.GetKeyDown("=") || input.GetKeyDown("+"))
            slider->SetValue(slider->value() + step);
        return;
    }
    for (const char* key : {"return", "enter", "space"}) {
        if (!input.GetKeyDown(key)) continue;
        if (Button* button = o->GetComponent<Button>()) {
            button->Click();
            return;
        }
        const RectTransform* rect = UiLayout::FindRect(*o);
        if (!rect) return;
        const glm::vec2 at = rect->canvasRect().center();
        const PointerEvent event{kKeyboardFingerId, at, glm::vec2(0.0f), at};
        // Remembering the key is what makes later steps look for its release; an empty string
        // means that nothing is held.
        heldKey_ = key;
        Send<PointerDownHandler>(o, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
        return;
    }
}

void UiModule::Press(Pointer& pointer, const PointerEvent& event) {
    GameObject* hit = Pick(event.position);
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // Editing goes on only when the press would click the field itself; otherwise it is ended
    // before the press event goes out.
    if (InputField* field = focused_.get(); field && &field->gameObject() != click) field->DeactivateInputField();
    // The press handler wins over the click handler. The drag handler is looked up apart and may
    // be another object, such as a list around a pressed button.
    pointer.press = Handle<GameObject>(down ? down : click);
    pointer.drag = Handle<GameObject>(FindHandler<DragHandler>(hit));
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiModule::Release(Pointer& pointer, const PointerEvent& event, bool canceled) {
    GameObject* pressed = pointer.press.get();
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Read again through the handle, because the release handler may have removed the object.
    if (canceled || !pointer.press) return;
    if (pointer.longPressed) return;
    // Picks afresh where the touch ended, and clicks only if the click handler found there is the
    // very object pressed. A press handler nested in a clickable parent therefore does not click
    // the parent.
    GameObject* click = FindHandler<PointerClickHandler>(Pick(event.position));
    if (click == pressed) Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
}

void UiModule::TypeInto(const Input& input) {
    InputField* field = focused_.get();
    if (!field) return;
    if (input.GetKeyDown("backspace")) field->Type("\b");
    if (!input.inputString().empty()) field->Type(input.inputString());
    // Typing may have ended the editing or moved the focus, so it is read again before Return
    // closes the field.
    if (focused_.get() == field && (input.GetKeyDown("return") || input.GetKeyDown("enter")))
        field->DeactivateInputField();
}

InputField* UiModule::focused() const { return focused_.get(); }

void UiModule::Focus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    // The new field is stored before the old one is closed, so an Unfocus for the old one in the
    // course of that leaves the new focus alone.
    focused_ = Handle<InputField>(field);
    if (current) current->DeactivateInputField();
}

void UiModule::Unfocus(InputField* field) {
    if (focused_.get() == field) focused_.reset();
}

}  // namespace cid
