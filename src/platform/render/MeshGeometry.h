#pragma once
// The triangles of a whole mesh in one buffer: every part's shape placed, turned,
// scaled and coloured in the renderer's own space, so that a model of many parts
// costs a single draw.

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveGeometry.h"

namespace cid {

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Parts flattened to nothing are left out; a mirroring part keeps its triangles
    // wound outwards.
    static MeshGeometry Merge(const Mesh& mesh);
};

}  // namespace cid
