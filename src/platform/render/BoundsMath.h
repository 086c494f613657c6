#pragma once
// The box operations the rendering model needs on top of the shared Bounds.

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"

namespace cid {

inline Bounds BoundsFromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

inline Bounds Encapsulate(const Bounds& a, const Bounds& b) {
    return BoundsFromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

// The box around `b` carried by an affine matrix.
inline Bounds TransformBounds(const Bounds& b, const glm::mat4& m) {
    const glm::mat3 abs3(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
    return {glm::vec3(m * glm::vec4(b.center, 1.0f)), abs3 * b.extents};
}

}  // namespace cid
