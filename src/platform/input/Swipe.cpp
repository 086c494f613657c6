/*
 * Turns one frame of touch movement into a swipe direction, or None when the touch has not moved
 * far enough. The overload taking an Input hands over to the touch version when exactly one finger
 * is down.
 */
#include "platform/input/Swipe.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/MathUtil.h"

namespace cid {

Swipe Swipe::Read(const Touch& touch, float threshold) {
    Swipe s;
    if (touch.phase != TouchPhase::Moved) return s;
    s.movement = {RoundHalfEven(touch.deltaPosition.x), RoundHalfEven(touch.deltaPosition.y)};
    const float ax = std::abs(s.movement.x), ay = std::abs(s.movement.y);
    // The rounded values are compared: with a threshold of 10, a delta of 10.5 rounds to 10 and
    // gives no direction, though movement is still filled in.
    if (!(ax > threshold) && !(ay > threshold)) return s;
    if (ax > ay)
        s.direction = s.movement.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    else if (s.movement.y != 0)
        s.direction = s.movement.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    return s;
}

Swipe Swipe::Read(const Input& input, float threshold) {
    return input.touchCount() == 1 ? Read(input.GetTouch(0), threshold) : Swipe{};
}

const char* ToString(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::None: return "none";
        case SwipeDirection::Left: return "left";
        case SwipeDirection::Right: return "right";
        case SwipeDirection::Up: return "up";
        case SwipeDirection::Down: return "down";
    }
    return "?";
}

}  // namespace cid
