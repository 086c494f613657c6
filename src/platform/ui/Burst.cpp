/*
 * Plays a swell and fade each time the object is enabled. OnEnable rewinds to the first frame,
 * Update advances it, and at the end the object deactivates itself, ready to be enabled again.
 */
#include "platform/ui/Burst.h"

#include <algorithm>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace cid {

CID_REGISTER_COMPONENT(Burst);

void Burst::DeclareFields(FieldSet<Burst>& f) {
    f.Add("seconds", &Burst::seconds).Add("startScale", &Burst::startScale).Add("endScale", &Burst::endScale);
}

void Burst::OnEnable() {
    if (graphics_.empty()) {
        std::vector<Graphic*> found;
        gameObject().GetComponentsInChildren<Graphic>(found, true);
        for (Graphic* g : found) {
            graphics_.emplace_back(g);
            // Taken only once: after a run the colours are faded to zero, and reading them again
            // would lose the original opacity.
            alphas_.push_back(g->color.a);
        }
    }
    elapsed_ = 0;
    Apply(0);
}

void Burst::Update() {
    elapsed_ += world().time().unscaledDeltaTime;
    // progress() can pass 1 on the last frame; the clamp makes it end exactly at endScale.
    const float t = std::min(progress(), 1.0f);
    Apply(t);
    if (t >= 1) gameObject().SetActive(false);
}

void Burst::Apply(float t) {
    // Fast at first, slowing down: a pop rather than a slide.
    const float eased = 1 - (1 - t) * (1 - t);
    // With the default scales, t = 0.5 gives eased 0.75, scale 1.2 and 75% of each graphic's own
    // opacity.
    const float scale = startScale + (endScale - startScale) * eased;
    transform().SetLocalScale({scale, scale, 1});
    for (std::size_t i = 0; i < graphics_.size(); ++i)
        if (Graphic* g = graphics_[i].get()) g->color.a = alphas_[i] * (1 - t * t);
}

}  // namespace cid
