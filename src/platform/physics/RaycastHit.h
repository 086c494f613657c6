#pragma once
// What a ray query found.

#include <glm/glm.hpp>

namespace cid {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

}  // namespace cid
