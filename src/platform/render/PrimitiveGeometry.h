#pragma once
// The triangles of the unit primitive shapes (sizes as Mesh.h gives them), with
// normals and texture coordinates. Flat faces are split into a grid so that the
// world-bending vertex shader has vertices to bend along a long floor or road.
// Triangles wind counter-clockwise seen from outside (right-handed cross product).

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace cid {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color{1.0f};
};

struct PrimitiveGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    static PrimitiveGeometry Build(PrimitiveType type);
    // The same shapes cut as coarsely as they read, for the parts of models.
    static PrimitiveGeometry BuildLow(PrimitiveType type);
    // Shapes made at their size. A box of `size` with its edges bevelled `radius`
    // deep; a ring lying flat, `size.y` thick, `size.x` by `size.z` across; the polygon
    // `points` (in x-y, either way round) made `depth` thick along z, or nothing for
    // fewer than three points, no area or an outline that crosses itself.
    static PrimitiveGeometry RoundedBox(glm::vec3 size, float radius);
    static PrimitiveGeometry Torus(glm::vec3 size);
    static PrimitiveGeometry Outline(std::span<const glm::vec2> points, float depth);
};

}  // namespace cid
