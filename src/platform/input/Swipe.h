#pragma once
// Reads a swipe from one frame of a touch: the touch must be in its moved phase; its
// movement since the last frame is rounded per axis to whole pixels (halves to even);
// a swipe needs |dx| or |dy| strictly greater than the threshold; the larger axis
// gives the direction, and a tie goes to the vertical axis.

#include <glm/glm.hpp>

#include "platform/input/Touch.h"

namespace cid {

class Input;

enum class SwipeDirection { None, Left, Right, Up, Down };

struct Swipe {
    SwipeDirection direction = SwipeDirection::None;
    glm::vec2 movement{0.0f};  // the rounded movement

    static Swipe Read(const Touch& touch, float threshold);
    // Only while exactly one finger is on the screen.
    static Swipe Read(const Input& input, float threshold);
};

const char* ToString(SwipeDirection direction);

}  // namespace cid
