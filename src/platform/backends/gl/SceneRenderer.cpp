#include "platform/backends/gl/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/gl/MeshCache.h"
#include "platform/backends/gl/ParticleRenderer.h"
#include "platform/backends/gl/RenderTargets.h"
#include "platform/backends/gl/TextureLibrary.h"
#include "platform/backends/gl/UiRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Shader.h"

namespace cid {
namespace {

constexpr glm::vec3 kAmbient{0.28f, 0.30f, 0.34f};

// Lighting is worked out per vertex: on a software renderer the fragment stage is what
// limits the frame rate, and the shapes are split finely enough for lamps to show.
// Lights: position.w is the kind (0 sun, 1 point, 2 spot); color.rgb is colour times
// intensity and color.a the range; spot.xyz the spot's axis and spot.w the cosine of
// half its cone.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uCurve;
uniform vec3 uCurveOrigin;
uniform vec2 uCurveAxis;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec4 p = uLightPosition[i];
        vec3 toLight;
        float reach = 1.0;
        if (p.w < 0.5) {
            toLight = -p.xyz;
        } else {
            vec3 d = p.xyz - world.xyz;
            float dist = length(d);
            toLight = d / max(dist, 1e-4);
            float f = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
            reach = f * f;
            if (p.w > 1.5) {
                float c = dot(-toLight, uLightSpot[i].xyz);
                reach *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), c);
            }
        }
        light += uLightColor[i].rgb * reach * max(dot(n, toLight), 0.0);
    }
    vLight = light;
    vUv = aUv;
    vColor = aColor;
    // The world bends down away from the viewer: by the square of how far ahead a point
    // lies, measured on the ground along the camera's heading.
    float ahead = dot(world.xz - uCurveOrigin.xz, uCurveAxis);
    world.y -= uCurve * ahead * ahead;
    gl_Position = uProjection * (uView * world);
}
)";

// Plain colours skip the texture: sampling is the dearest part of a software
// renderer's fragment.
constexpr const char* kFragment = R"(
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = uColor * vColor * texture(uTexture, vUv);
#else
    vec4 base = uColor * vColor;
#endif
    fragColor = vec4(base.rgb * vLight, base.a);
}
)";

bool IsMesh(const Renderer& r) { return &r.type() == &TypeOf<MeshRenderer>(); }
bool IsParticles(const Renderer& r) { return &r.type() == &TypeOf<ParticleSystem>(); }

}  // namespace

bool SceneRenderer::Variant::Build(const char* name, std::string_view defines) {
    if (!program.Build(name, kVertex, kFragment, defines)) return false;
    const GlProgram& p = program;
    at = {p.Uniform("uModel"),       p.Uniform("uNormal"),     p.Uniform("uView"),        p.Uniform("uProjection"),
          p.Uniform("uCurve"),       p.Uniform("uCurveOrigin"), p.Uniform("uCurveAxis"),  p.Uniform("uColor"),
          p.Uniform("uAmbient"),     p.Uniform("uLightCount"), p.Uniform("uLightPosition"), p.Uniform("uLightColor"),
          p.Uniform("uLightSpot")};
    program.Use();
    glUniform1i(p.Uniform("uTexture"), 0);
    return true;
}

bool SceneRenderer::Init() {
    return plain_.Build("mesh", {}) && textured_.Build("textured mesh", "#define TEXTURED\n");
}

glm::mat4 SceneRenderer::ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    const glm::vec3 p = t.position(), r = t.right(), u = t.up(), f = t.forward();
    glm::mat4 v(1.0f);
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z, v[3][0] = -glm::dot(r, p);
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z, v[3][1] = -glm::dot(u, p);
    v[0][2] = f.x, v[1][2] = f.y, v[2][2] = f.z, v[3][2] = -glm::dot(f, p);
    return v;
}

glm::mat4 SceneRenderer::ProjectionMatrix(const Camera& camera) {
    const float aspect = camera.aspect();
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1e-2f, 179.0f)), aspect, nearPlane,
                                 farPlane);
}

void SceneRenderer::Draw(World& world, const UiModule* ui, const ScreenTarget& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    cameras_.assign(RenderRegistry::Of(world).cameras().begin(), RenderRegistry::Of(world).cameras().end());
    std::erase_if(cameras_, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        if (a->targetTexture.empty() != b->targetTexture.empty()) return !a->targetTexture.empty();
        return a->depth < b->depth;
    });
    // Pictures come first in the list, so a picture's index is its turn.
    const bool timed = std::exchange(timePictures_, false);
    const auto start = timed ? (glFinish(), std::chrono::steady_clock::now()) : std::chrono::steady_clock::time_point{};
    std::size_t i = 0;
    for (; i < cameras_.size() && !cameras_[i]->targetTexture.empty(); ++i) DrawCamera(world, ui, *cameras_[i], screen, i);
    if (timed) {
        glFinish();
        picturesSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    for (; i < cameras_.size(); ++i) DrawCamera(world, ui, *cameras_[i], screen, i);
    glDisable(GL_SCISSOR_TEST);
    ++frame_;
}

void SceneRenderer::DrawCamera(World& world, const UiModule* ui, const Camera& camera, const ScreenTarget& screen,
                               std::size_t picture) {
    GLuint framebuffer = screen.framebuffer;
    if (!camera.targetTexture.empty()) {
        RenderTarget* target = targets_.Prepare(camera.targetTexture);
        if (!target) return;
        if (target->drawn && (camera.still || (frame_ + picture) % kPictureEvery != 0)) return;
        target->drawn = true;
        framebuffer = target->framebuffer;
    }
    const glm::vec4 px = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(px.z)), h = static_cast<GLsizei>(std::lround(px.w));
    if (w <= 0 || h <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 view = ViewMatrix(camera), projection = ProjectionMatrix(camera);
    const glm::mat4 viewProjection = projection * view;
    const Frustum frustum = camera.frustum();
    const glm::vec3 eye = camera.transform().position();

    opaque_.clear();
    blended_.clear();
    effects_.clear();
    RenderRegistry::Of(world).VisitNear(frustum, [&](const Renderer* r) {
        if (!r->isActiveAndEnabled() || !camera.DrawsLayer(r->gameObject().layer())) return;
        const Bounds& b = r->bounds();
        if (!frustum.Intersects(b)) return;
        if (IsMesh(*r)) {
            const auto* mesh = static_cast<const MeshRenderer*>(r);
            const float distance = glm::dot(b.center - eye, camera.transform().forward());
            const GLuint texture = textures_.Find(mesh->texture);
            (mesh->color.a < 1.0f ? blended_ : opaque_).push_back({mesh, texture, distance});
        } else if (IsParticles(*r)) {
            const auto* effect = static_cast<const ParticleSystem*>(r);
            if (effect->isPlaying()) effects_.push_back(effect);
        }
    });

    ChooseLights(world, eye);
    const float curve = Shader::GetGlobalFloat("_CurveStrength");
    // A camera looking straight down has no heading, and nothing ahead of it to bend.
    const glm::vec3 forward = camera.transform().forward();
    const glm::vec2 heading(forward.x, forward.z);
    const glm::vec2 axis = glm::length(heading) > 1e-3f ? glm::normalize(heading) : glm::vec2(0.0f);
    for (Variant* v : {&plain_, &textured_}) {
        v->program.Use();
        glUniformMatrix4fv(v->at.view, 1, GL_FALSE, glm::value_ptr(view));
        glUniformMatrix4fv(v->at.projection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1f(v->at.curve, curve);
        glUniform3fv(v->at.curveOrigin, 1, glm::value_ptr(eye));
        glUniform2fv(v->at.curveAxis, 1, glm::value_ptr(axis));
        glUniform3fv(v->at.ambient, 1, glm::value_ptr(kAmbient));
        SetLights(*v);
        current_ = v;
    }
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Near to far, plain before textured: hidden fragments then fail the depth test
    // before they are shaded, and each program is set once.
    std::sort(opaque_.begin(), opaque_.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        const bool at = a.texture != textures_.white(), bt = b.texture != textures_.white();
        return at != bt ? bt : a.distance < b.distance;
    });
    for (const MeshDraw& d : opaque_) DrawMesh(d);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::sort(blended_.begin(), blended_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    for (const MeshDraw& d : blended_) DrawMesh(d);

    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    particles_.Draw(effects_, viewProjection, camera.transform().right(), camera.transform().up());

    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (ui) ui_.DrawInWorld(*ui, camera, viewProjection, world.time().unscaledTime);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

bool SceneRenderer::ReachesADrawnMesh(const Light& light) const {
    if (light.type == LightType::Directional) return true;
    const glm::vec3 p = light.transform().position();
    const float range = std::max(light.range, 1e-4f);
    // Past its range a lamp adds nothing to a vertex, so one that reaches no box of
    // what is drawn would only lengthen every vertex's loop over the lights.
    const auto reaches = [&](const Bounds& b) {
        const glm::vec3 out = glm::max(glm::abs(p - b.center) - b.extents, glm::vec3(0.0f));
        return glm::dot(out, out) < range * range;
    };
    if (!reaches(drawnBox_)) return false;
    for (const std::vector<MeshDraw>* list : {&opaque_, &blended_})
        for (const MeshDraw& d : *list)
            if (reaches(d.renderer->bounds())) return true;
    return false;
}

void SceneRenderer::ChooseLights(World& world, const glm::vec3& eye) {
    std::vector<LightChoice>& candidates = lightChoices_;
    candidates.clear();
    drawnBox_ = {};
    bool any = false;
    for (const std::vector<MeshDraw>* list : {&opaque_, &blended_}) {
        for (const MeshDraw& d : *list) {
            const Bounds& b = d.renderer->bounds();
            const glm::vec3 lo = any ? glm::min(drawnBox_.min(), b.min()) : b.min();
            const glm::vec3 hi = any ? glm::max(drawnBox_.max(), b.max()) : b.max();
            drawnBox_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
            any = true;
        }
    }
    for (const Light* l : RenderRegistry::Of(world).lights()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0 || !ReachesADrawnMesh(*l)) continue;
        const float priority =
            l->type == LightType::Directional ? -1.0f : glm::length(l->transform().position() - eye) - l->range;
        candidates.push_back({l, priority});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LightChoice& a, const LightChoice& b) { return a.priority < b.priority; });
    lightCount_ = std::min(static_cast<int>(candidates.size()), kMaxLights);
    for (int i = 0; i < lightCount_; ++i) {
        const Light& l = *candidates[static_cast<std::size_t>(i)].light;
        const Transform& t = l.transform();
        const float kind = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        lightPosition_[i] =
            l.type == LightType::Directional ? glm::vec4(t.forward(), kind) : glm::vec4(t.position(), kind);
        lightColor_[i] = glm::vec4(glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity, l.range);
        lightSpot_[i] = glm::vec4(t.forward(), std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f)) * 0.5f));
    }
}

void SceneRenderer::SetLights(const Variant& v) const {
    glUniform1i(v.at.lightCount, lightCount_);
    if (lightCount_ == 0) return;
    glUniform4fv(v.at.lightPosition, lightCount_, glm::value_ptr(lightPosition_[0]));
    glUniform4fv(v.at.lightColor, lightCount_, glm::value_ptr(lightColor_[0]));
    glUniform4fv(v.at.lightSpot, lightCount_, glm::value_ptr(lightSpot_[0]));
}

void SceneRenderer::DrawMesh(const MeshDraw& draw) {
    const MeshRenderer& renderer = *draw.renderer;
    const glm::mat4& object = renderer.transform().localToWorldMatrix();
    const bool textured = draw.texture != textures_.white();
    const Variant& v = textured ? textured_ : plain_;
    if (current_ != &v) {
        v.program.Use();
        current_ = &v;
    }
    if (textured) glBindTexture(GL_TEXTURE_2D, draw.texture);
    const float det = glm::determinant(glm::mat3(object));
    if (std::abs(det) < 1e-12f) return;  // flattened to nothing
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(object)));
    // Triangles wind outwards the right-handed way, which this left-handed view
    // shows clockwise; a mirroring placement turns that around.
    glFrontFace(det < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(v.at.model, 1, GL_FALSE, glm::value_ptr(object));
    glUniformMatrix3fv(v.at.normal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(v.at.color, 1, glm::value_ptr(renderer.color.rgba()));
    const GLsizei count = meshes_.Bind(renderer.shape());
    if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace cid
