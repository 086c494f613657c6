#pragma once
// Textured, tinted triangles gathered into one buffer and drawn with as few calls as
// the texture changes allow: interface elements, text and particle billboards.

#include <string_view>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/backends/gl/GlProgram.h"

namespace cid {

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Init();
    // Starts a run of drawing with a projection (blending and depth are the caller's).
    void Begin(const glm::mat4& projection);
    // 0 draws plain colour, which is cheaper than a white picture.
    void SetTexture(GLuint texture);
    // Corners in order around the quad; uv likewise.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color);
    void Triangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
    void Flush();

private:
    // The shader with and without a picture.
    struct Program {
        GlProgram program;
        GLint projectionAt = -1;
        bool Build(const char* name, std::string_view defines);
    };
    Program plain_, textured_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    std::vector<QuadVertex> vertices_;
};

}  // namespace cid
