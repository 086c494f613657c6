#pragma once
// A particle effect that plays only while its object is seen by a camera.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class ParticleSystem;

class EnableFx : public Behaviour {
public:
    Handle<ParticleSystem> particleSystem;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    static void DeclareFields(FieldSet<EnableFx>& f);
};

}  // namespace cid
