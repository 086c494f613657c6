#pragma once
// On a ring of ObjectiveSpotlight: grows the ring every frame by `animationRate` of
// the way to just past `maxScale`, ever more slowly, and starts it again at
// `minScale` once it gets there. The step is per frame, not per second.

#include "platform/core/Behaviour.h"

namespace cid {

class SpotlightAnimation : public Behaviour {
public:
    // How far past maxScale the growth aims, so that it reaches maxScale.
    static constexpr float kOvershoot = 0.01f;

    float minScale = 1;
    float maxScale = 1.4f;
    float animationRate = 0.05f;
    float scale = 0;

    void Update() override;

    static void DeclareFields(FieldSet<SpotlightAnimation>& f);
};

}  // namespace cid
