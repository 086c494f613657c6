/*
 * Owns a framebuffer with multisampled colour and depth storage. A frame calls Prepare, draws into
 * what it returns, then calls Resolve; when Prepare returns 0 there is nothing to resolve. The
 * last size asked for is kept with its outcome, so an unchanged size makes no GL calls, even after
 * a failure.
 */
#include "platform/backends/gl/MultisampleTarget.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace cid {

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // With the names zeroed, a second call deletes nothing. The size stays, as Prepare needs it to
    // remember a failure.
    framebuffer_ = color_ = depth_ = 0;
}

bool MultisampleTarget::Affordable(std::string_view rendererName) {
    constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "SwiftShader"};
    return std::none_of(std::begin(kSoftware), std::end(kSoftware),
                        [&](std::string_view soft) { return rendererName.find(soft) != std::string_view::npos; });
}

GLuint MultisampleTarget::Prepare(int width, int height) {
    if (width == width_ && height == height_) return failed_ ? 0 : framebuffer_;
    Release();
    width_ = width;
    height_ = height;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A driver limit of 8 gives 4 samples and a limit of 2 gives 2; a limit of 1 would smooth
    // nothing and counts as a failure. Colour and depth share the count, or the framebuffer would
    // be incomplete.
    const GLsizei samples = std::min(kSamples, static_cast<int>(most));
    failed_ = samples < 2 || width <= 0 || height <= 0;
    if (failed_) return 0;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (failed_) {
        Log::Warningf("no smoothed edges: the driver cannot make a {} x {} picture of {} samples", width, height,
                      samples);
        Release();
        return 0;
    }
    return framebuffer_;
}

void MultisampleTarget::Resolve(GLuint framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // GL averages samples only between rectangles of equal size, so this copy cannot also scale.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace cid
