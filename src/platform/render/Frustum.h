#pragma once
// A camera's view volume as six inward-facing planes, for culling boxes.

#include <array>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

namespace cid {

struct Frustum {
    // A point p is inside plane i when dot(normal, p) + distance >= 0.
    struct Plane {
        glm::vec3 normal{0.0f};
        float distance = 0;
        glm::vec3 absNormal{0.0f};  // for a box's reach towards the plane
    };
    std::array<Plane, 6> planes{};

    // Conservative: a box near a corner outside the volume may still count as inside,
    // never the other way round.
    bool Intersects(const Bounds& b) const {
        for (const Plane& p : planes) {
            const float r = glm::dot(b.extents, p.absNormal);
            if (glm::dot(p.normal, b.center) + p.distance + r < 0) return false;
        }
        return true;
    }
};

}  // namespace cid
