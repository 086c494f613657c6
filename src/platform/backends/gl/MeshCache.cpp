/*
 * Turns a shape into a vertex array with its vertex and index buffers, and hands back the count
 * for the caller's indexed draw. A shape's number is its slot in one growing table, so a repeat
 * draw costs a lookup and one bind. Geometry is read on the first Bind only: later changes under
 * the same number never reach the GPU.
 */
#include "platform/backends/gl/MeshCache.h"

#include <cstddef>

namespace cid {

MeshCache::~MeshCache() {
    for (Buffers& b : shapes_) {
        if (b.vao == 0) continue;
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ebo);
    }
}

GLsizei MeshCache::Bind(const MeshShape& shape) {
    // Growing may move the table, so the reference below is taken after it.
    if (shape.id >= shapes_.size()) shapes_.resize(shape.id + 1);
    Buffers& b = shapes_[shape.id];
    if (b.vao != 0) {
        glBindVertexArray(b.vao);
        return b.indexCount;
    }
    const MeshGeometry& g = shape.geometry;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array stores this binding, so it is made while that array is bound; the early
    // return above then needs no other bind.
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
