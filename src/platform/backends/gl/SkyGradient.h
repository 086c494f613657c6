#pragma once
// The sky behind a perspective view: the horizon's colour (which distant things fade
// into) blending up to the zenith's. Drawn after the opaque meshes at the far depth,
// so only the pixels nothing covers are shaded.

#include <glm/glm.hpp>

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/gl/GlProgram.h"

namespace cid {

class SkyGradient {
public:
    SkyGradient() = default;
    ~SkyGradient();
    SkyGradient(const SkyGradient&) = delete;
    SkyGradient& operator=(const SkyGradient&) = delete;

    bool Init();
    // `right`, `up` and `forward` span the view: the corners of the picture lie along
    // forward ± right ± up.
    void Draw(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward, const glm::vec3& horizon,
              const glm::vec3& zenith) const;

private:
    GlProgram program_;
    GLint rightAt_ = -1, upAt_ = -1, forwardAt_ = -1, horizonAt_ = -1, zenithAt_ = -1;
    GLuint vao_ = 0;
};

}  // namespace cid
