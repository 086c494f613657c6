#include "platform/backends/gl/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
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
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Shader.h"

namespace cid {
namespace {

// The shadow box around the focus, and how deep it reaches along the sun's light (tall
// buildings behind the player still throw their shadows into it).
constexpr float kShadowRadius = 30;
constexpr float kShadowDepth = 60;
constexpr int kShadowMapSize = 1024;
// The box moves in strides of this much, and keeps the focus this much nearer its
// middle than its edge.
constexpr float kShadowStride = 6;
// How far ahead of a camera its view's focus may lie, where its view meets the ground.
constexpr float kFocusReach = 0.7f * kShadowRadius;
// Fog begins at this share of a camera's far plane and is whole at the plane itself,
// so nothing pops in or out at the edge of the view.
constexpr float kFogStart = 0.35f;
// Meshes that would cover fewer pixels across than this are left out of a view.
constexpr float kSmallestPixels = 2;

// Lighting is worked out per vertex: on a software renderer the fragment stage is what
// limits the frame rate, and every value handed from vertex to fragment costs each
// pixel. So a vertex passes on its colour already lit twice: in the shade (vShade,
// ambient and the other lights) and in the sun too (vLit); the fragment picks between
// the two by the shadow map. Bright light eases off instead of washing colours out,
// and shade lifts a little. Lights: position.w is the kind (0 sun, 1 point, 2 spot);
// color.rgb is colour times intensity and color.a the range; spot.xyz the spot's axis
// and spot.w the cosine of half its cone.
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
uniform vec4 uColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LAMPS
out vec3 vWorld;
out vec3 vBase;
#endif
out vec4 vShade;  // alpha in w
out vec4 vLit;    // depth along the view in w, for fog
vec3 Ease(vec3 light) { return light * 1.5 / (1.0 + 0.5 * light); }
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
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
    vec3 sun = uSunColor * max(dot(n, -uSunDirection), 0.0);
    vec4 base = uColor * aColor;
    vShade = vec4(base.rgb * Ease(light), base.a);
    vLit.rgb = base.rgb * Ease(light + sun);
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef LAMPS
    vWorld = world.xyz;
    vBase = base.rgb;
#endif
    // The world bends down away from the viewer: by the square of how far ahead a point
    // lies, measured on the ground along the camera's heading. Shadows stay on the
    // surfaces they fall on, since they are looked up where a point was before bending.
    float ahead = dot(world.xz - uCurveOrigin.xz, uCurveAxis);
    world.y -= uCurve * ahead * ahead;
    vec4 eye = uView * world;
    vLit.w = eye.z;
    gl_Position = uProjection * eye;
}
)";

// Plain colours skip the texture: sampling is the dearest part of a software
// renderer's fragment. The shadow lookup fades out towards the edge of the map, so
// the shadows' reach shows no line. The lamps nearest the view light per pixel (a
// pool of light on the ground, whose few vertices lie far apart), each only on the
// meshes its light reaches. The mesh's colour is worked into the vertex's, so a
// pixel has one product less. uFog: depth scale, offset and the most fog.
constexpr const char* kFragment = R"(
in vec4 vShade;
in vec4 vLit;
uniform vec3 uFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
#ifdef LAMPS
in vec3 vWorld;
in vec3 vBase;
uniform int uLampCount;
uniform vec4 uLampPosition[4];  // 1 / range squared in w
uniform vec3 uLampColor[4];
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOWS
    vec2 edge = abs(vShadow.xy - 0.5);
    float lit = texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
    lit = mix(lit, 1.0, smoothstep(0.4, 0.5, max(edge.x, edge.y)));
    vec4 color = vec4(mix(vShade.rgb, vLit.rgb, lit), vShade.a);
#else
    vec4 color = vec4(vLit.rgb, vShade.a);
#endif
#ifdef LAMPS
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPosition[i].xyz - vWorld;
        float f = clamp(1.0 - dot(d, d) * uLampPosition[i].w, 0.0, 1.0);
        lamps += uLampColor[i] * (f * f);
    }
    color.rgb += vBase * (lamps / (1.0 + lamps));
#endif
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
    float fog = clamp(vLit.w * uFog.x + uFog.y, 0.0, uFog.z);
    fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
}
)";

bool IsMesh(const Renderer& r) { return &r.type() == &TypeOf<MeshRenderer>(); }
bool IsParticles(const Renderer& r) { return &r.type() == &TypeOf<ParticleSystem>(); }

}  // namespace

bool SceneRenderer::Variant::Build(const char* name, std::string_view defines) {
    if (!program.Build(name, kVertex, kFragment, defines)) return false;
    const GlProgram& p = program;
    at = {p.Uniform("uModel"),         p.Uniform("uNormal"),        p.Uniform("uView"),
          p.Uniform("uProjection"),    p.Uniform("uCurve"),         p.Uniform("uCurveOrigin"),
          p.Uniform("uCurveAxis"),     p.Uniform("uColor"),         p.Uniform("uSkyAmbient"),
          p.Uniform("uGroundAmbient"), p.Uniform("uSunDirection"),  p.Uniform("uSunColor"),
          p.Uniform("uLightCount"),    p.Uniform("uLightPosition"), p.Uniform("uLightColor"),
          p.Uniform("uLightSpot"),     p.Uniform("uShadowMatrix"),  p.Uniform("uFog"),
          p.Uniform("uFogColor"),      p.Uniform("uLampCount"),     p.Uniform("uLampPosition"),
          p.Uniform("uLampColor")};
    program.Use();
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    return true;
}

bool SceneRenderer::Init() {
    for (int textured = 0; textured < 2; ++textured)
        for (int shadowed = 0; shadowed < 2; ++shadowed)
            for (int lamps = 0; lamps < 2; ++lamps) {
                std::string defines;
                if (textured) defines += "#define TEXTURED\n";
                if (shadowed) defines += "#define SHADOWS\n";
                if (lamps) defines += "#define LAMPS\n";
                const std::string name = "mesh" + std::string(textured ? ", textured" : "") +
                                         (shadowed ? ", shadowed" : "") + (lamps ? ", lamps" : "");
                if (!variants_[textured][shadowed][lamps].Build(name.c_str(), defines)) return false;
            }
    return shadows_.Init() && sky_.Init();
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

const Camera* SceneRenderer::FocusCamera() const {
    for (auto it = cameras_.rbegin(); it != cameras_.rend(); ++it)
        if ((*it)->targetTexture.empty() && !(*it)->orthographic) return *it;
    return nullptr;
}

void SceneRenderer::DrawShadows(World& world) {
    const RenderRegistry& registry = RenderRegistry::Of(world);
    cameras_.assign(registry.cameras().begin(), registry.cameras().end());
    std::erase_if(cameras_, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        if (a->targetTexture.empty() != b->targetTexture.empty()) return !a->targetTexture.empty();
        return a->depth < b->depth;
    });
    const Camera* focus = FocusCamera();
    lighting_ = Lighting::Of(registry.lights(), focus ? focus->backgroundColor : Color{});
    shadowed_ = false;
    // No shadows without a sun, nor at night, when the sun gives no light to take away.
    if (!focus || !lighting_.sun || lighting_.daylight <= 0 || !QualitySettings::ShadowsOn()) return;
    // The focus: where the view's axis meets the ground, kept near enough to the
    // camera that the box holds what is close, however far the camera looks.
    const Transform& t = focus->transform();
    const glm::vec3 eye = t.position(), forward = t.forward();
    float reach = kFocusReach;
    if (forward.y < -1e-3f) reach = std::min(reach, std::max(eye.y, 0.0f) / -forward.y);
    fit_ = LightShadowFit::Around(eye + forward * reach, lighting_.sunDirection, kShadowRadius, kShadowDepth,
                                  kShadowMapSize, kShadowStride);
    shadowed_ = shadows_.Update(world, *focus, fit_, kShadowMapSize, lighting_.sun->shadows == LightShadows::Soft);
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
    const bool sky =
        camera.targetTexture.empty() && !camera.orthographic && camera.clearFlags == CameraClearFlags::Skybox;
    if (sky) {
        glClearColor(lighting_.horizon.r, lighting_.horizon.g, lighting_.horizon.b, 1);
    } else {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
    }
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 view = ViewMatrix(camera), projection = ProjectionMatrix(camera);
    const glm::mat4 viewProjection = projection * view;
    const Frustum frustum = camera.frustum();
    const glm::vec3 eye = camera.transform().position();

    ChooseLights(world, eye, frustum);
    // How many pixels a unit across the view takes, at a unit's distance (perspective)
    // or anywhere (orthographic).
    const glm::vec3 viewRight = glm::abs(camera.transform().right()), viewUp = glm::abs(camera.transform().up());
    const float pixelsPerUnit =
        px.w / (2 * (camera.orthographic ? std::max(camera.orthographicSize, 1e-4f)
                                         : std::tan(glm::radians(std::clamp(camera.fieldOfView, 1e-2f, 179.0f)) * 0.5f)));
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
            // A mesh smaller on the picture than a few pixels shows as a speck at most,
            // yet costs all its vertices: a person on the minimap, under its mark.
            const float across = 2 * std::max(glm::dot(b.extents, viewRight), glm::dot(b.extents, viewUp)) *
                                 pixelsPerUnit / (camera.orthographic ? 1.0f : std::max(distance, 1e-3f));
            if (across < kSmallestPixels) return;
            const GLuint texture = textures_.Find(mesh->texture);
            (mesh->color.a < 1.0f ? blended_ : opaque_)
                .push_back({mesh, texture, distance, b.max().y, LightShadowFit::IsFlat(b.size()),
                            shadowed_ && fit_.Covers(b), LampsReaching(b)});
        } else if (IsParticles(*r)) {
            const auto* effect = static_cast<const ParticleSystem*>(r);
            if (effect->isPlaying()) effects_.push_back(effect);
        }
    });

    const float curve = Shader::GetGlobalFloat("_CurveStrength");
    // A camera looking straight down has no heading, and nothing ahead of it to bend.
    const glm::vec3 forward = camera.transform().forward();
    const glm::vec2 heading(forward.x, forward.z);
    const glm::vec2 axis = glm::length(heading) > 1e-3f ? glm::normalize(heading) : glm::vec2(0.0f);
    // Only the views the player looks through get a sky and fog; maps and previews
    // keep their plain background.
    const float fogEnd = camera.farClipPlane, fogStart = kFogStart * fogEnd;
    const glm::vec3 fog = sky && fogEnd > fogStart ? glm::vec3(1 / (fogEnd - fogStart), -fogStart / (fogEnd - fogStart), 1)
                                                   : glm::vec3(0.0f);
    const Lighting& l = lighting_;
    for (auto& byTexture : variants_) {
        for (auto& byShadow : byTexture) for (Variant& v : byShadow) {
            v.program.Use();
            glUniformMatrix4fv(v.at.view, 1, GL_FALSE, glm::value_ptr(view));
            glUniformMatrix4fv(v.at.projection, 1, GL_FALSE, glm::value_ptr(projection));
            glUniform1f(v.at.curve, curve);
            glUniform3fv(v.at.curveOrigin, 1, glm::value_ptr(eye));
            glUniform2fv(v.at.curveAxis, 1, glm::value_ptr(axis));
            glUniform3fv(v.at.skyAmbient, 1, glm::value_ptr(l.skyAmbient));
            glUniform3fv(v.at.groundAmbient, 1, glm::value_ptr(l.groundAmbient));
            glUniform3fv(v.at.sunDirection, 1, glm::value_ptr(l.sunDirection));
            glUniform3fv(v.at.sunColor, 1, glm::value_ptr(l.sunColor));
            glUniformMatrix4fv(v.at.shadowMatrix, 1, GL_FALSE, glm::value_ptr(fit_.toMap));
            glUniform3fv(v.at.fog, 1, glm::value_ptr(fog));
            glUniform3fv(v.at.fogColor, 1, glm::value_ptr(l.horizon));
            SetLights(v);
            current_ = &v;
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed_ ? shadows_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Near to far, plain before textured: hidden fragments then fail the depth test
    // before they are shaded, and each program is set once. Flat things (the ground,
    // roads, rugs) come after the rest, the highest first, since they lie under
    // everything else: the ground is then shaded only where nothing stands on it.
    std::sort(opaque_.begin(), opaque_.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        const bool at = a.texture != textures_.white(), bt = b.texture != textures_.white();
        if (at != bt) return bt;
        if (a.flat != b.flat) return b.flat;
        if (a.flat && a.top != b.top) return a.top > b.top;
        return a.distance < b.distance;
    });
    for (const MeshDraw& d : opaque_) DrawMesh(d);

    // Where the view holds no sky (a camera looking down on the town), the pixels
    // nothing covers are the horizon's colour, already cleared to; drawing the sky
    // would test the whole picture's depth for nothing.
    const Transform& t = camera.transform();
    const float halfHeight = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1e-2f, 179.0f)) * 0.5f);
    const glm::vec3 right = t.right() * halfHeight * camera.aspect(), up = t.up() * halfHeight;
    const float top = std::max({(t.forward() + up + right).y, (t.forward() + up - right).y,
                                (t.forward() - up + right).y, (t.forward() - up - right).y});
    if (sky && top > 0) {
        glDisable(GL_CULL_FACE);
        sky_.Draw(right, up, t.forward(), l.horizon, l.zenith);
        glBindVertexArray(0);
        current_ = nullptr;
        glEnable(GL_CULL_FACE);
    }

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

void SceneRenderer::ChooseLights(World& world, const glm::vec3& eye, const Frustum& view) {
    std::vector<LightChoice>& candidates = lightChoices_;
    candidates.clear();
    for (const Light* l : RenderRegistry::Of(world).lights()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0 || l == lighting_.sun) continue;
        // A lamp whose reach lies outside the view lights nothing in it.
        if (l->type != LightType::Directional && !view.Intersects({l->transform().position(), glm::vec3(l->range)}))
            continue;
        const float priority =
            l->type == LightType::Directional ? -1.0f : glm::length(l->transform().position() - eye) - l->range;
        candidates.push_back({l, priority});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LightChoice& a, const LightChoice& b) { return a.priority < b.priority; });
    lightCount_ = lampCount_ = 0;
    for (const LightChoice& choice : candidates) {
        const Light& l = *choice.light;
        const Transform& t = l.transform();
        const glm::vec3 color = glm::vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
        if (l.type == LightType::Point && lampCount_ < kMaxLamps) {
            const float range = std::max(l.range, 1e-3f);
            lampPosition_[lampCount_] = glm::vec4(t.position(), 1 / (range * range));
            lampColor_[lampCount_++] = color;
            continue;
        }
        if (lightCount_ == kMaxLights) continue;
        const int i = lightCount_++;
        const float kind = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        lightPosition_[i] =
            l.type == LightType::Directional ? glm::vec4(t.forward(), kind) : glm::vec4(t.position(), kind);
        lightColor_[i] = glm::vec4(color, l.range);
        lightSpot_[i] = glm::vec4(t.forward(), std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f)) * 0.5f));
    }
}

std::uint8_t SceneRenderer::LampsReaching(const Bounds& box) const {
    std::uint8_t lamps = 0;
    for (int i = 0; i < lampCount_; ++i) {
        // From the lamp to the nearest point of the box, against the lamp's range.
        const glm::vec3 d = glm::max(glm::abs(glm::vec3(lampPosition_[i]) - box.center) - box.extents, 0.0f);
        if (glm::dot(d, d) * lampPosition_[i].w < 1) lamps |= static_cast<std::uint8_t>(1u << i);
    }
    return lamps;
}

void SceneRenderer::SetLamps(Variant& v, std::uint8_t lamps) const {
    if (v.lampsSet == lamps) return;
    v.lampsSet = lamps;
    glm::vec4 position[kMaxLamps];
    glm::vec3 color[kMaxLamps];
    int count = 0;
    for (int i = 0; i < lampCount_; ++i) {
        if (!(lamps & (1u << i))) continue;
        position[count] = lampPosition_[i];
        color[count++] = lampColor_[i];
    }
    glUniform1i(v.at.lampCount, count);
    if (count == 0) return;
    glUniform4fv(v.at.lampPosition, count, glm::value_ptr(position[0]));
    glUniform3fv(v.at.lampColor, count, glm::value_ptr(color[0]));
}

void SceneRenderer::SetLights(Variant& v) const {
    v.lampsSet = -1;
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
    Variant& v = variants_[textured ? 1 : 0][draw.shadowed ? 1 : 0][draw.lamps != 0 ? 1 : 0];
    if (current_ != &v) {
        v.program.Use();
        current_ = &v;
    }
    if (draw.lamps != 0) SetLamps(v, draw.lamps);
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
