#pragma once
// The GPU buffers of each shape, uploaded the first time it is drawn and kept for the
// life of the context under the shape's number: every renderer of one model, or of
// the same parts, draws the same buffers, found without looking at the parts.

#include <vector>

#include "platform/backends/gl/GlApi.h"

#include "platform/render/MeshShape.h"

namespace cid {

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Binds the shape's vertex array; returns its index count.
    GLsizei Bind(const MeshShape& shape);

private:
    struct Buffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    std::vector<Buffers> shapes_;  // by shape number; vao 0: not uploaded yet
};

}  // namespace cid
