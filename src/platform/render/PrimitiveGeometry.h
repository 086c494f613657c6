#pragma once
// The triangles of the unit primitive shapes (sizes as Mesh.h gives them), with
// normals and texture coordinates. Flat faces are split into a grid so that the
// world-bending vertex shader has vertices to bend along a long floor or road.
// Triangles wind counter-clockwise seen from outside (right-handed cross product).

#include <cstdint>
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
};

}  // namespace cid
