#pragma once
// Merged triangles ready to draw, under a number of their own: the backend keeps one
// set of buffers per number, so drawing needs no look at the parts. Every model owns
// one; a renderer's own part list is shared through MeshLibrary.

#include <cstdint>

#include "platform/physics/Bounds.h"
#include "platform/render/MeshGeometry.h"

namespace cid {

struct MeshShape {
    std::uint32_t id = 0;  // from 1; 0 is a shape not numbered yet
    MeshGeometry geometry;
    Bounds bounds;  // around every vertex; a point for an empty shape

    // Numbers the geometry and measures its bounds.
    static MeshShape Of(MeshGeometry geometry);
};

}  // namespace cid
