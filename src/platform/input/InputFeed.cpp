/*
 * Stores input events in arrival order and later plays them into an Input. One event record serves
 * every kind, with the fields a kind does not use left at zero or empty. Names and text are copied
 * into the record, so the caller's string may be gone by the time the queue is applied.
 */
#include "platform/input/InputFeed.h"

#include "platform/input/Input.h"

namespace cid {

void InputFeed::SetAxis(std::string_view name, float value) {
    events_.push_back({Kind::Axis, 0, glm::vec2(0.0f), value, std::string(name)});
}

void InputFeed::KeyDown(std::string_view key) {
    events_.push_back({Kind::KeyDown, 0, glm::vec2(0.0f), 0, std::string(key)});
}

void InputFeed::KeyUp(std::string_view key) {
    events_.push_back({Kind::KeyUp, 0, glm::vec2(0.0f), 0, std::string(key)});
}

void InputFeed::TypeText(std::string_view utf8) {
    events_.push_back({Kind::Text, 0, glm::vec2(0.0f), 0, std::string(utf8)});
}

// Order matters within a frame: a key's down must reach Input before its up, or the up is ignored
// and the key stays held.
void InputFeed::ApplyTo(Input& input) {
    for (const Event& e : events_) {
        switch (e.kind) {
            case Kind::TouchDown: input.TouchDown(e.fingerId, e.position); break;
            case Kind::TouchMove: input.TouchMove(e.fingerId, e.position); break;
            case Kind::TouchUp: input.TouchUp(e.fingerId, e.position); break;
            case Kind::TouchCancel: input.TouchCancel(e.fingerId); break;
            case Kind::Axis: input.SetAxis(e.text, e.value); break;
            case Kind::KeyDown: input.KeyDown(e.text); break;
            case Kind::KeyUp: input.KeyUp(e.text); break;
            case Kind::Text: input.TypeText(e.text); break;
        }
    }
    events_.clear();
}

}  // namespace cid
