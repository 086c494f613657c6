#include "platform/backends/gl/MeshCache.h"

#include <bit>
#include <cstdint>

#include "platform/render/MeshGeometry.h"

namespace cid {

std::size_t MeshCache::PartsHash::operator()(const std::vector<MeshPart>& parts) const {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](float f) { h = (h ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull; };
    for (const MeshPart& p : parts) {
        h = (h ^ static_cast<std::uint64_t>(p.type)) * 1099511628211ull;
        for (const glm::vec3& v : {p.position, p.rotation, p.scale}) mix(v.x), mix(v.y), mix(v.z);
        mix(p.color.r), mix(p.color.g), mix(p.color.b), mix(p.color.a);
    }
    return static_cast<std::size_t>(h);
}

MeshCache::~MeshCache() {
    for (auto& [parts, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ebo);
    }
}

GLsizei MeshCache::Bind(const Mesh& mesh) {
    if (const auto it = meshes_.find(mesh.parts); it != meshes_.end()) {
        glBindVertexArray(it->second.vao);
        return it->second.indexCount;
    }
    Buffers& b = meshes_[mesh.parts];
    const MeshGeometry g = MeshGeometry::Merge(mesh);
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    const auto attribute = [](GLuint at, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 2, offsetof(MeshVertex, uv));
    attribute(3, 4, offsetof(MeshVertex, color));
    b.indexCount = static_cast<GLsizei>(g.indices.size());
    return b.indexCount;
}

}  // namespace cid
