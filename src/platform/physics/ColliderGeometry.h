#pragma once
// A collider's shape at world scale, in its own axes: what the collision world builds.

#include <cstdint>

#include <glm/glm.hpp>

namespace cid {

struct ColliderGeometry {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere and capsule
    float halfHeight = 0;         // capsule: half the distance between its end-sphere centres
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderGeometry&, const ColliderGeometry&) = default;
};

}  // namespace cid
