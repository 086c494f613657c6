/*
 * Keeps one smaller target for the current screen size. Prepare comes before the views are drawn
 * and Resolve after, and only if Prepare did not return 0. The size is recorded before the
 * attempt, so a failure is neither retried nor logged again until the size changes.
 */
#include "platform/backends/gl/ReducedTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace cid {

ReducedTarget::~ReducedTarget() { RenderTargets::Release(target_); }

GLuint ReducedTarget::Prepare(int screenWidth, int screenHeight) {
    if (screenWidth == screenWidth_ && screenHeight == screenHeight_) return failed_ ? 0 : target_.framebuffer;
    RenderTargets::Release(target_);
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    // A 1080 x 1921 screen gets 540 x 961, as lround takes 960.5 up.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * kScale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * kScale)));
    failed_ = screenWidth <= 0 || screenHeight <= 0 || !RenderTargets::Make(target_, width, height);
    if (failed_) {
        Log::Warningf("the views are drawn at full size: the driver cannot make a {} x {} picture", width, height);
        return 0;
    }
    return target_.framebuffer;
}

void ReducedTarget::Resolve(GLuint framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // GL allows linear filtering in a blit for colour only, so depth is not copied.
    glBlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace cid
