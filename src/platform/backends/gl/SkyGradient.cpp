/*
 * Paints the sky as one triangle that covers the picture, with a colour worked out per pixel from
 * the height of its view ray. Init has to succeed before Draw, which uses its program, uniform
 * places and vertex array. The triangle lies at depth 1, so over a buffer cleared to 1 it shows
 * only if the depth test in force lets equal depths pass.
 */
#include "platform/backends/gl/SkyGradient.h"

#include <glm/gtc/type_ptr.hpp>

namespace cid {
namespace {

// One triangle over the whole picture, made from the vertex number alone.
constexpr const char* kVertex = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rays level or pointing down get the plain horizon colour. The square root lifts the blend
// quickly off the horizon: a height of 0.25 is already half way to the zenith.
constexpr const char* kFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    float height = clamp(vRay.y * inversesqrt(dot(vRay, vRay)), 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(height)), 1.0);
}
)";

}  // namespace

SkyGradient::~SkyGradient() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyGradient::Init() {
    if (!program_.Build("sky", kVertex, kFragment)) return false;
    rightAt_ = program_.Uniform("uRight");
    upAt_ = program_.Uniform("uUp");
    forwardAt_ = program_.Uniform("uForward");
    horizonAt_ = program_.Uniform("uHorizon");
    zenithAt_ = program_.Uniform("uZenith");
    // The vertices have no attributes, but a core profile still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyGradient::Draw(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
                       const glm::vec3& horizon, const glm::vec3& zenith) const {
    program_.Use();
    glUniform3fv(rightAt_, 1, glm::value_ptr(right));
    glUniform3fv(upAt_, 1, glm::value_ptr(up));
    glUniform3fv(forwardAt_, 1, glm::value_ptr(forward));
    glUniform3fv(horizonAt_, 1, glm::value_ptr(horizon));
    glUniform3fv(zenithAt_, 1, glm::value_ptr(zenith));
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace cid
