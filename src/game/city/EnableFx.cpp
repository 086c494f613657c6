/*
 * Start looks up the particle system on the same object, and the visibility callbacks play or stop
 * it; while the handle is empty they do nothing.
 */
#include "game/city/EnableFx.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace cid {

CID_REGISTER_COMPONENT(EnableFx);

void EnableFx::DeclareFields(FieldSet<EnableFx>&) {}

void EnableFx::Start() { particleSystem = Handle<ParticleSystem>(GetComponent<ParticleSystem>()); }

void EnableFx::OnBecameVisible() {
    if (ParticleSystem* fx = particleSystem.get()) fx->Play();
}

void EnableFx::OnBecameInvisible() {
    if (ParticleSystem* fx = particleSystem.get()) fx->Stop();
}

}  // namespace cid
