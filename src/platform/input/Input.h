#pragma once
// What the player is doing this frame: touches, named axes, keys and typed text.
// Game code reads it; a backend (through InputFeed) changes it once per frame.
//
// A touch reports Began in its first frame, then Moved or Stationary each frame,
// and Ended or Canceled for exactly one frame before it is gone. A touch that is
// pressed and released within one frame still shows Began first and Ended in the
// next frame, so no press goes unseen.
//
// "Mouse X" and "Mouse Y" follow the first touch's movement (scaled like a mouse
// axis) unless a backend sets them for the frame; every axis reads 0 in a frame in
// which nothing set it.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Touch.h"

namespace cid {

class Input {
public:
    // Touch movement in pixels to mouse-axis units.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index`, oldest first; a default (Canceled, finger -1) one when out of range.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    float GetAxis(std::string_view name) const;
    // Key names are lower case: "a", "space", "return", "escape", "left"...
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // Text typed this frame.
    const std::string& inputString() const { return text_; }

    // Backend side, applied in order within a frame after BeginFrame.
    void BeginFrame();
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);
    void SetAxis(std::string_view name, float value);
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void TypeText(std::string_view text);

private:
    enum class Op { Down, Move, Up, Cancel };
    struct Deferred {
        Op op;
        int fingerId;
        glm::vec2 position;
    };
    struct Axis {
        std::string name;
        float value = 0;
        bool set = false;
    };

    Touch* Find(int fingerId);
    bool HasDeferred(int fingerId) const;
    void Apply(Op op, int fingerId, glm::vec2 position);
    static bool Contains(const std::vector<std::string>& keys, std::string_view key);

    std::vector<Touch> touches_;
    std::vector<Deferred> deferred_, replay_;
    std::vector<Axis> axes_;
    std::vector<std::string> held_, pressed_, released_;
    std::string text_;
};

}  // namespace cid
