#pragma once
// The GPU buffers of each primitive shape, built the first time a shape is drawn and
// kept for the life of the context: every renderer of a shape draws the same buffers.

#include <array>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"

namespace cid {

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    struct Buffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    // Binds the shape's vertex array; returns its index count.
    GLsizei Bind(PrimitiveType type);

private:
    std::array<Buffers, EnumNames<PrimitiveType>::names.size()> shapes_{};
};

}  // namespace cid
