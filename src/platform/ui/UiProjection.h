#pragma once
// How the interface reaches the camera that looks at canvases placed in the world;
// the rendering model installs it. Without it such canvases take no touches.

#include <functional>

#include <glm/glm.hpp>

namespace cid {

struct UiProjection {
    // The ray under a screen point (pixels, y up); false when there is no camera.
    std::function<bool(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction)> screenPointToRay;
    // The screen point (pixels, y up) of a world point; false when it is not in view.
    std::function<bool(const glm::vec3& world, glm::vec2& screen)> worldToScreenPoint;
};

}  // namespace cid
