/*
 * Reads the scale back from the ring's transform each frame, so the growth goes on from whatever
 * scale the ring was created with.
 */
#include "game/map/SpotlightAnimation.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(SpotlightAnimation);

void SpotlightAnimation::DeclareFields(FieldSet<SpotlightAnimation>& f) {
    f.Add("minScale", &SpotlightAnimation::minScale)
        .Add("maxScale", &SpotlightAnimation::maxScale)
        .Add("animationRate", &SpotlightAnimation::animationRate);
}

void SpotlightAnimation::Update() {
    const float current = transform().localScale().x;
    // From 1 with maxScale 1.4 and rate 0.05, the first step is 0.0205.
    scale = current + (maxScale + kOvershoot - current) * animationRate;
    if (scale >= maxScale) scale = minScale;
    transform().SetLocalScale({scale, scale, 1});
}

}  // namespace cid
