#pragma once
// A picture the size of the screen with several samples a pixel, which the scene is
// drawn into and then resolved onto the screen: smooth edges on the town's many
// straight lines. The interface is drawn after, straight onto the screen, as its
// letters are smoothed already.

#include <string_view>

#include "platform/backends/gl/GlApi.h"

namespace cid {

class MultisampleTarget {
public:
    static constexpr int kSamples = 4;

    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // The framebuffer to draw into, remade when the size changes; 0 when the driver
    // offers no multisampling at that size.
    GLuint Prepare(int width, int height);
    // Copies the drawn picture onto `framebuffer`, averaging the samples.
    void Resolve(GLuint framebuffer) const;

    // Software renderers pay for every sample of every pixel: there the frame would
    // not keep to its budget, so they draw without.
    static bool Affordable(std::string_view rendererName);

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  // at this size
};

}  // namespace cid
