/*
 * Makes and keeps offscreen framebuffers whose colour can be sampled afterwards. Prepare finds or
 * makes the entry for a name and remakes it when the size differs; Texture then gives its colour
 * to whoever shows the picture. Make and Release are static, and ReducedTarget uses them on a
 * target of its own.
 */
#include "platform/backends/gl/RenderTargets.h"

#include "platform/log/Log.h"

namespace cid {
namespace {

constexpr int kMaxSide = 4096;

}  // namespace

RenderTargets::~RenderTargets() {
    for (auto& [name, target] : targets_) Release(target);
}

// Writes over the names in `t` without deleting them, so callers release a used target first. It
// leaves framebuffer 0 bound, so the caller has to bind the result before drawing.
bool RenderTargets::Make(RenderTarget& t, int width, int height) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter needs mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release(t);
        return false;
    }
    t.width = width;
    t.height = height;
    return true;
}

void RenderTargets::Release(RenderTarget& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // This also clears `drawn` and the size, so a remade target counts as empty and SceneRenderer
    // draws it without waiting for its turn.
    t = {};
}

RenderTarget* RenderTargets::Prepare(const RenderTexture& texture) {
    if (texture.empty()) return nullptr;
    // A refused size leaves an existing target of that name as it was; a side of 4096 passes and
    // 4097 does not.
    if (texture.width <= 0 || texture.height <= 0 || texture.width > kMaxSide || texture.height > kMaxSide)
        return nullptr;
    auto it = targets_.find(texture.name);
    if (it == targets_.end()) it = targets_.emplace(texture.name, RenderTarget{}).first;
    RenderTarget& t = it->second;
    if (t.framebuffer && t.width == texture.width && t.height == texture.height) return &t;
    Release(t);
    if (!Make(t, texture.width, texture.height)) {
        Log::Errorf("the picture \"{}\" ({} x {}) cannot be drawn into", texture.name, texture.width, texture.height);
        // With the empty entry gone, the next Prepare tries again, and logs again if it fails.
        targets_.erase(it);
        return nullptr;
    }
    return &t;
}

GLuint RenderTargets::Texture(std::string_view name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

}  // namespace cid
