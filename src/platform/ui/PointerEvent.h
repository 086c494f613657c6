#pragma once
// What an interface element is told about one pointer (a finger or the mouse).

#include <glm/glm.hpp>

namespace cid {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, y up
    glm::vec2 delta{0.0f};          // since the last frame
    glm::vec2 pressPosition{0.0f};  // where the press began
};

}  // namespace cid
