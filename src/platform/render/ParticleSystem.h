#pragma once
// A particle effect. The front end draws the particles; the runtime keeps when it
// plays: from Play() for `duration` seconds of game time, or until Stop() when it
// loops. Culled as a box of `boundsSize` around its object.

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace cid {

class ParticleSystem : public Renderer {
public:
    float duration = 5;  // seconds
    bool loop = true;
    bool playOnAwake = true;  // plays whenever it is enabled

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the current cycle.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    const glm::vec3& boundsSize() const { return boundsSize_; }
    void SetBoundsSize(const glm::vec3& size);

    static void DeclareFields(FieldSet<ParticleSystem>& f);

protected:
    Bounds LocalBounds() const override { return {glm::vec3(0.0f), boundsSize_ * 0.5f}; }

private:
    double Elapsed() const;

    glm::vec3 boundsSize_{1.0f};
    bool playing_ = false;
    double startedAt_ = 0;  // game time of Play()
};

}  // namespace cid
