/*
 * Keeps one frame's touches, axes, keys and typed text, and answers queries about them. BeginFrame
 * turns the previous frame's state into the start of a new one, after which the backend calls add
 * that frame's changes. Touch events all pass through Apply, which either changes the touch list
 * or holds an event back so that each phase is visible for a frame. Held events are replayed at
 * the next BeginFrame, ahead of new ones.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace cid {
namespace {

bool Ending(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

const Touch& Input::GetTouch(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const Touch none;
    if (index < 0 || index >= touchCount()) return none;
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Input::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A value set this frame wins, even if it is 0. Otherwise the oldest touch drives the mouse axes:
// a move of 30 pixels reads as 3.
float Input::GetAxis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.set && a.name == name) return a.value;
    if (!touches_.empty()) {
        if (name == "Mouse X") return touches_.front().deltaPosition.x * kMouseAxisPerPixel;
        if (name == "Mouse Y") return touches_.front().deltaPosition.y * kMouseAxisPerPixel;
    }
    return 0;
}

bool Input::Contains(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Input::GetKey(std::string_view key) const { return Contains(held_, key); }
bool Input::GetKeyDown(std::string_view key) const { return Contains(pressed_, key); }
bool Input::GetKeyUp(std::string_view key) const { return Contains(released_, key); }

void Input::BeginFrame() {
    // Ended touches go before the replay below, so a held-back press of the same finger can start
    // a new touch.
    std::erase_if(touches_, Ending);
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (Axis& a : axes_) {
        a.value = 0;
        a.set = false;
    }
    pressed_.clear();
    released_.clear();
    text_.clear();
    // Events held back last frame come first, in their order.
    replay_.swap(deferred_);
    // Must be empty before the replay: Apply would otherwise find the finger's old events here and
    // hold everything back again. Apply may also add to this list during the loop, which is why
    // the loop walks replay_ instead.
    deferred_.clear();
    for (const Deferred& d : replay_) Apply(d.op, d.fingerId, d.position);
    replay_.clear();
}

bool Input::HasDeferred(int fingerId) const {
    return std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.fingerId == fingerId; });
}

// Down, up, down of one finger within a frame spreads over three: Began in the first, Ended in the
// second, when the second press must wait again, and Began anew in the third.
void Input::Apply(Op op, int fingerId, glm::vec2 position) {
    Touch* t = Find(fingerId);
    // Keep each finger's events in order once one of them waits for the next frame.
    const bool wait = HasDeferred(fingerId) || (t && Ending(*t)) ||
                      (t && t->phase == TouchPhase::Began && (op == Op::Up || op == Op::Cancel));
    if (wait) {
        deferred_.push_back({op, fingerId, position});
        return;
    }
    switch (op) {
        case Op::Down:
            if (!t) {
                touches_.push_back({fingerId, TouchPhase::Began, position, glm::vec2(0.0f)});
                return;
            }
            [[fallthrough]];  // a second press of a finger that is down is a move
        case Op::Move:
            if (!t || position == t->position) return;
            // Movement adds up over the frame, so two moves of 5 pixels report 10.
            t->deltaPosition += position - t->position;
            t->position = position;
            // A touch that moves in its first frame stays Began, so the press is still seen.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        case Op::Up:
            if (!t) return;
            t->deltaPosition += position - t->position;
            t->position = position;
            t->phase = TouchPhase::Ended;
            return;
        case Op::Cancel:
            if (t) t->phase = TouchPhase::Canceled;
            return;
    }
}

void Input::TouchDown(int fingerId, glm::vec2 position) { Apply(Op::Down, fingerId, position); }
void Input::TouchMove(int fingerId, glm::vec2 position) { Apply(Op::Move, fingerId, position); }
void Input::TouchUp(int fingerId, glm::vec2 position) { Apply(Op::Up, fingerId, position); }
void Input::TouchCancel(int fingerId) { Apply(Op::Cancel, fingerId, glm::vec2(0.0f)); }

void Input::SetAxis(std::string_view name, float value) {
    for (Axis& a : axes_) {
        if (a.name == name) {
            a.value = value;
            a.set = true;
            return;
        }
    }
    axes_.push_back({std::string(name), value, true});
}

void Input::KeyDown(std::string_view key) {
    // Repeated downs of a held key are dropped, so GetKeyDown reports a press once.
    if (Contains(held_, key)) return;
    held_.emplace_back(key);
    pressed_.emplace_back(key);
}

void Input::KeyUp(std::string_view key) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (it == held_.end()) return;
    held_.erase(it);
    released_.emplace_back(key);
}

void Input::TypeText(std::string_view text) { text_.append(text); }

}  // namespace cid
