#pragma once
// The triangles of a whole mesh in one buffer: every part's shape placed, turned,
// scaled and coloured in the renderer's own space, so that a model of many parts
// costs a single draw.

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveGeometry.h"

namespace cid {

struct ModelPart;

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Parts flattened to nothing are left out; a mirroring part keeps its triangles
    // wound outwards.
    static MeshGeometry Merge(const Mesh& mesh);
    // A model's parts, each made at its size; the parts must have passed the model
    // reader's checks.
    static MeshGeometry Merge(const std::vector<ModelPart>& parts);

    // Adds `shape` carried by `m`, in one colour.
    void Append(const PrimitiveGeometry& shape, const glm::mat4& m, const glm::vec4& color);
};

}  // namespace cid
