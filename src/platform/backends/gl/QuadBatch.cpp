/*
 * Gathers vertices on the CPU and sends them in runs, one draw call for each. Init comes once,
 * then Begin, a mix of SetTexture, Quad and Triangle, and a final Flush. A change of texture
 * flushes what came before, so things are drawn in the order they were added, which blending
 * relies on. Vertices not flushed by the next Begin are dropped.
 */
#include "platform/backends/gl/QuadBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace cid {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

}  // namespace

bool QuadBatch::Program::Build(const char* name, std::string_view defines) {
    if (!program.Build(name, kVertex, kFragment, defines)) return false;
    projectionAt = program.Uniform("uProjection");
    program.Use();
    // Samplers keep their unit, so setting it once is enough; Flush binds the picture to the same
    // unit 0. The plain program has no such uniform, and GL ignores a write to location -1.
    glUniform1i(program.Uniform("uTexture"), 0);
    return true;
}

QuadBatch::~QuadBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool QuadBatch::Init() {
    if (!plain_.Build("quads", {}) || !textured_.Build("textured quads", "#define TEXTURED\n")) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound at that moment, so vbo_ is bound first. Flush
    // replaces that buffer's storage but keeps its name, so this layout goes on holding.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    return true;
}

void QuadBatch::Begin(const glm::mat4& projection) {
    vertices_.clear();
    // Uniforms belong to a program, and one run of drawing may use both, so both get the
    // projection.
    for (const Program* p : {&plain_, &textured_}) {
        p->program.Use();
        glUniformMatrix4fv(p->projectionAt, 1, GL_FALSE, glm::value_ptr(projection));
    }
    texture_ = 0;
}

void QuadBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void QuadBatch::Quad(const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
    const QuadVertex v[4] = {{p[0], uv[0], color}, {p[1], uv[1], color}, {p[2], uv[2], color}, {p[3], uv[3], color}};
    // Triangles 0-1-2 and 0-2-3 share the diagonal and wind the same way; corners given out of
    // order would fold the quad.
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void QuadBatch::Triangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    if (texture_) {
        textured_.program.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
    } else {
        plain_.program.Use();
    }
    glBindVertexArray(vao_);
    // The vertex array does not store this binding, so the upload needs it made again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage for every run, so the driver never waits for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Clearing keeps the vector's memory for the next run.
    vertices_.clear();
}

}  // namespace cid
