#pragma once
// A picture with fewer pixels than the screen, which the views are drawn into at the
// low quality levels and then stretched onto the screen, smoothly, before the
// interface is drawn at the screen's own resolution: on a software renderer the
// cost of a view is its pixels, and a quarter of them takes a quarter of the time,
// while the letters and buttons stay sharp.

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/gl/RenderTargets.h"

namespace cid {

class ReducedTarget {
public:
    static constexpr float kScale = 0.5f;  // of the screen's width and height

    ReducedTarget() = default;
    ~ReducedTarget();
    ReducedTarget(const ReducedTarget&) = delete;
    ReducedTarget& operator=(const ReducedTarget&) = delete;

    // The framebuffer for a screen of this size, remade when the size changes; 0 when
    // the driver cannot make it (the views are then drawn at full size).
    GLuint Prepare(int screenWidth, int screenHeight);
    int width() const { return target_.width; }
    int height() const { return target_.height; }
    // Stretches the drawn picture over a framebuffer of the screen's size.
    void Resolve(GLuint framebuffer) const;

private:
    RenderTarget target_;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool failed_ = false;  // at this size
};

}  // namespace cid
