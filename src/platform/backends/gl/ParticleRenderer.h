#pragma once
// Particle effects as soft round billboards: each playing effect shows a fixed number
// of sparks rising through its box and fading, placed by a hash of their index so the
// same effect looks the same from run to run.

#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/glm.hpp>

namespace cid {

class ParticleSystem;
class QuadBatch;

class ParticleRenderer {
public:
    explicit ParticleRenderer(QuadBatch& batch) : batch_(batch) {}
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    void Init();
    // Additive, depth-tested, not writing depth. `right` and `up`: the camera's axes.
    void Draw(const std::vector<const ParticleSystem*>& effects, const glm::mat4& viewProjection, glm::vec3 right,
              glm::vec3 up);

    static constexpr int kSparks = 24;

private:
    QuadBatch& batch_;
    GLuint dot_ = 0;
};

}  // namespace cid
