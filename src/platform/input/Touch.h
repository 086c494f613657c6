#pragma once
// One finger on the screen, as the frame sees it. Positions are screen pixels with
// the origin at the bottom-left corner and y up.

#include <glm/glm.hpp>

namespace cid {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the last frame
};

const char* ToString(TouchPhase phase);

}  // namespace cid
