#pragma once
// The GPU buffers of each mesh, its parts merged into one, built the first time a
// mesh is drawn and kept for the life of the context: every renderer of the same
// parts (the copies of one model) draws the same buffers.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlApi.h"

#include "platform/render/Mesh.h"

namespace cid {

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Binds the mesh's vertex array; returns its index count.
    GLsizei Bind(const Mesh& mesh);

private:
    struct Buffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct PartsHash {
        std::size_t operator()(const std::vector<MeshPart>& parts) const;
    };
    std::unordered_map<std::vector<MeshPart>, Buffers, PartsHash> meshes_;
};

}  // namespace cid
