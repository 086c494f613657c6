/*
 * Works out the play state on request from a flag and a start time set by Play(), measured against
 * the world's clock. When an effect that doesn't loop runs out, the flag stays set and isPlaying()
 * turns false by the elapsed time, which lets Play() start it over.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::DeclareFields(FieldSet<ParticleSystem>& f) {
    f.Add("duration", &ParticleSystem::duration).Add("loop", &ParticleSystem::loop);
    f.Add("playOnAwake", &ParticleSystem::playOnAwake).Add("boundsSize", &ParticleSystem::boundsSize_);
    f.Method("Play", &ParticleSystem::Play).Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    // Playing on carries on; a stopped or finished effect starts over.
    if (isPlaying()) return;
    playing_ = true;
    startedAt_ = world().time().time;
}

void ParticleSystem::Stop() { playing_ = false; }

double ParticleSystem::Elapsed() const { return world().time().time - startedAt_; }

bool ParticleSystem::isPlaying() const { return playing_ && (loop || Elapsed() < duration); }

float ParticleSystem::time() const {
    if (!isPlaying()) return 0;
    const double t = Elapsed();
    // At 12 seconds after Play() with a duration of 5, a looping effect gives 2. The test of the
    // duration keeps fmod from a zero divisor, which gives NaN.
    return static_cast<float>(loop && duration > 0 ? std::fmod(t, static_cast<double>(duration)) : t);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
}

void ParticleSystem::SetBoundsSize(const glm::vec3& size) {
    boundsSize_ = size;
    InvalidateBounds();
}

}  // namespace cid
