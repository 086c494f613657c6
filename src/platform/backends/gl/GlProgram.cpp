/*
 * Builds a program from two shader bodies by putting the version header and the defines in front
 * of each, compiling both and linking them. Errors go to the log under the given name, and the
 * object changes only once the link has succeeded.
 */
#include "platform/backends/gl/GlProgram.h"

#include <string>

#include "platform/log/Log.h"

namespace cid {
namespace {

#ifdef CID_GLES
// The version directive has to come first in the source, so the defines follow it. GLSL ES has no
// default float precision in fragment shaders, hence the precision line.
constexpr std::string_view kHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr std::string_view kHeader = "#version 330 core\n";
#endif

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text;
}

// Returns 0 on failure, with the shader already deleted; otherwise the caller must delete it.
GLuint Compile(std::string_view name, GLenum stage, std::string_view defines, std::string_view body) {
    const std::string source = std::string(kHeader) + std::string(defines) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Errorf("shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view defines) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertexBody);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion, and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Errorf("shader {} (link): {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only now, so a failed rebuild leaves it usable. Uniform
    // locations taken from it must be looked up again after a successful one.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace cid
