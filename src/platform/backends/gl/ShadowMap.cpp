/*
 * Keeps two depth maps of the casters in the sun's box, so that things standing still need not be
 * drawn again each frame. Update sorts the casters into still and moving and sums up each group in
 * a key. A changed still key redraws the still map; the second map is a copy of it with the moving
 * casters drawn on top. Init has to succeed before Update, which draws with the program built
 * there.
 */
#include "platform/backends/gl/ShadowMap.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/gl/MeshCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"

namespace cid {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPosition, 1.0); }
)";

constexpr const char* kFragment = R"(
void main() {}
)";

constexpr std::uint64_t kEmptyKey = 1469598103934665603ull;

// Order counts, as each step multiplies what came before: the same casters listed in another order
// give another key, which costs a redraw but never a wrong map.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }

std::uint64_t Mix(std::uint64_t h, const MeshRenderer& caster, std::uint64_t stamp) {
    h = Mix(h, reinterpret_cast<std::uintptr_t>(&caster));
    h = Mix(h, caster.shape().id);
    return Mix(h, stamp);
}

}  // namespace

ShadowMap::~ShadowMap() {
    Release(still_);
    Release(both_);
}

bool ShadowMap::Init() {
    if (!program_.Build("shadow", kVertex, kFragment)) return false;
    matrixAt_ = program_.Uniform("uMatrix");
    return true;
}

// Clearing the names makes a second call harmless, which Resize relies on after a Make that has
// already cleaned up.
void ShadowMap::Release(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    t = {};
}

bool ShadowMap::Make(Target& t, int size) {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.texture, 0);
    // With no colour attachment, drawing and reading colour are switched off, or some drivers
    // would call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) Release(t);
    return complete;
}

bool ShadowMap::Resize(int size) {
    Release(still_);
    Release(both_);
    // Stays 0 until both maps exist, so after a failure the next Update that asks for a positive
    // size tries again.
    size_ = 0;
    stillKey_ = movingKey_ = 0;
    if (size <= 0 || !Make(still_, size) || !Make(both_, size)) {
        Log::Errorf("no shadows: the driver cannot make a {} x {} shadow map", size, size);
        Release(still_);
        Release(both_);
        return false;
    }
    size_ = size;
    // New textures start with GL's default filter, which expects mipmaps these lack, so SetFilter
    // must run again even if `soft` is unchanged.
    filtered_ = false;
    return true;
}

// Soft: compared in the sampler with linear filtering, so each lookup blends four
// comparisons, softening the edges without more work in the shader.
void ShadowMap::SetFilter(bool soft) {
    if (filtered_ && soft == soft_) return;
    filtered_ = true;
    soft_ = soft;
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    for (const Target* t : {&still_, &both_}) {
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
}

// Entries are matched by address alone, so one whose renderer is gone can wait here until it is
// dropped.
void ShadowMap::ForgetUnseen() {
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.seenFrame + kSettleFrames < frame_; });
}

bool ShadowMap::Update(World& world, const Camera& camera, const LightShadowFit& fit, int size, bool soft) {
    ++frame_;
    if (size != size_ && !Resize(size)) return false;
    SetFilter(soft);

    // Sort the casters in the box into those standing still and those moving, and sum
    // up what each map would show.
    stillCasters_.clear();
    movingCasters_.clear();
    std::uint64_t stillKey = kEmptyKey, movingKey = kEmptyKey;
    // The matrix goes into the still key only: a moved box redraws the still map, and that in turn
    // redraws the moving one.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) stillKey = Mix(stillKey, std::bit_cast<std::uint32_t>(fit.viewProjection[i][j]));
    for (const Renderer* r : RenderRegistry::Of(world).renderers()) {
        // The cast below is valid because the type must match exactly; a type derived from
        // MeshRenderer is passed over too.
        if (!r || &r->type() != &TypeOf<MeshRenderer>() || !r->isActiveAndEnabled()) continue;
        const auto* mesh = static_cast<const MeshRenderer*>(r);
        if (mesh->color.a < 1.0f || !camera.DrawsLayer(r->gameObject().layer())) continue;
        const Bounds& b = r->bounds();
        if (LightShadowFit::IsFlat(b.size()) || !fit.volume.Intersects(b)) continue;
        const std::uint64_t stamp = r->transform().changeStamp();
        // A caster first seen counts as standing still until it moves.
        Seen& seen = seen_.try_emplace(mesh, Seen{stamp, 0, frame_}).first->second;
        if (seen.stamp != stamp) seen.stamp = stamp, seen.changedFrame = frame_;
        seen.seenFrame = frame_;
        // A caster that moved in frame 100 stays among the moving until frame 100 + kSettleFrames,
        // so one that stops and starts does not redraw the still map each time.
        if (frame_ - seen.changedFrame >= kSettleFrames) {
            stillCasters_.push_back(mesh);
            stillKey = Mix(stillKey, *mesh, stamp);
        } else {
            movingCasters_.push_back(mesh);
            movingKey = Mix(movingKey, *mesh, stamp);
        }
    }
    // With 10 still and 5 moving casters, the sweep waits until more than 94 entries are held.
    if (seen_.size() > 2 * (stillCasters_.size() + movingCasters_.size()) + 64) ForgetUnseen();

    const bool stillChanged = stillKey != stillKey_;
    if (stillChanged) {
        stillKey_ = stillKey;
        ++counts_.stillDraws;
        Begin(still_);
        DrawCasters(stillCasters_, fit);
    }
    // With nothing moving, the second map keeps its old picture. The key stored below is then the
    // empty one, so the next caster to move brings a redraw.
    if (!movingCasters_.empty() && (stillChanged || movingKey != movingKey_)) {
        ++counts_.movingDraws;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, both_.framebuffer);
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        Begin(both_);
        DrawCasters(movingCasters_, fit);
    }
    movingKey_ = movingKey;
    return true;
}

void ShadowMap::Begin(const Target& target) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The second map already holds the copied still depths, which a clear would wipe out. The
    // depth mask is set first because glClear obeys it.
    if (&target == &still_) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::DrawCasters(const std::vector<const MeshRenderer*>& casters, const LightShadowFit& fit) const {
    // The sides facing away from the sun: the lit sides then lie in front of what the
    // map holds by the thickness of the thing, and do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    program_.Use();
    for (const MeshRenderer* mesh : casters) {
        const glm::mat4& object = mesh->transform().localToWorldMatrix();
        const float det = glm::determinant(glm::mat3(object));
        // A caster squashed flat, say by a scale of 0 on one axis, has no inside and no usable
        // winding.
        if (std::abs(det) < 1e-12f) continue;
        // A mirroring transform, such as a scale of -1 on one axis, reverses the winding of its
        // triangles; without the swap the sides facing the sun would be drawn instead.
        glFrontFace(det < 0 ? GL_CCW : GL_CW);
        const glm::mat4 matrix = fit.viewProjection * object;
        glUniformMatrix4fv(matrixAt_, 1, GL_FALSE, glm::value_ptr(matrix));
        const GLsizei count = meshes_.Bind(mesh->shape());
        if (count > 0) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

}  // namespace cid
