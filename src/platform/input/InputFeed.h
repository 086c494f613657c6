#pragma once
// How a backend (the desktop front end, the headless input script, a test) tells the
// runtime what the player did. Events are queued as they come and applied in order
// at the input step of the next frame, so a backend may feed them at any time.
// The left mouse button is one touch with finger id kMouseFingerId.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace cid {

class Input;

class InputFeed {
public:
    static constexpr int kMouseFingerId = 0;

    void TouchDown(int fingerId, glm::vec2 position) { Push(Kind::TouchDown, fingerId, position); }
    void TouchMove(int fingerId, glm::vec2 position) { Push(Kind::TouchMove, fingerId, position); }
    void TouchUp(int fingerId, glm::vec2 position) { Push(Kind::TouchUp, fingerId, position); }
    void TouchCancel(int fingerId) { Push(Kind::TouchCancel, fingerId, glm::vec2(0.0f)); }
    void MouseDown(glm::vec2 position) { TouchDown(kMouseFingerId, position); }
    void MouseMove(glm::vec2 position) { TouchMove(kMouseFingerId, position); }
    void MouseUp(glm::vec2 position) { TouchUp(kMouseFingerId, position); }
    // Axis values hold for one frame.
    void SetAxis(std::string_view name, float value);
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void TypeText(std::string_view utf8);

    bool empty() const { return events_.empty(); }
    // Applies every queued event to `input` and empties the queue.
    void ApplyTo(Input& input);

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Axis, KeyDown, KeyUp, Text };
    struct Event {
        Kind kind;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        float value = 0;
        std::string text;
    };
    void Push(Kind kind, int fingerId, glm::vec2 position) { events_.push_back({kind, fingerId, position, 0, {}}); }

    std::vector<Event> events_;
};

}  // namespace cid
