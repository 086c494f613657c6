#pragma once
// A linked vertex + fragment shader pair. Shader bodies are written once in the subset
// that both desktop GLSL 3.30 and GLSL ES 3.00 accept; the version line is added here,
// so a phone build only changes the header (CID_GLES).

#include <string_view>

#include "platform/backends/gl/GlApi.h"

namespace cid {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; a failure is logged with the driver's message. `defines`
    // (lines such as "#define TEXTURED\n") go before both bodies.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view defines = {});
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace cid
