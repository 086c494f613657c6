/*
 * Creates the rings once, as children of the marker, and passes its own scale range to each.
 * SpotlightAnimation then grows every ring within that range, and the different starting scales
 * keep them apart.
 */
#include "game/map/ObjectiveSpotlight.h"

#include "game/map/SpotlightAnimation.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"

namespace cid {

CID_REGISTER_COMPONENT(ObjectiveSpotlight);

void ObjectiveSpotlight::DeclareFields(FieldSet<ObjectiveSpotlight>& f) {
    f.Add("minScale", &ObjectiveSpotlight::minScale)
        .Add("maxScale", &ObjectiveSpotlight::maxScale)
        .Add("numSpotlight", &ObjectiveSpotlight::numSpotlight)
        .Add("spotlightIconTemplate", &ObjectiveSpotlight::spotlightIconTemplate);
}

void ObjectiveSpotlight::Start() {
    if (numSpotlight <= 0) return;
    // Sized before the template is checked, so the list has numSpotlight slots even when no ring
    // can be made.
    spotlights.resize(static_cast<std::size_t>(numSpotlight));
    if (!spotlightIconTemplate) return;
    const glm::quat flat = EulerToQuat({90, 0, 0});
    const float step = (maxScale - minScale) / static_cast<float>(numSpotlight);
    for (int i = 0; i < numSpotlight; ++i) {
        GameObject* ring = Instantiate(world(), *spotlightIconTemplate, transform().position(), flat, &transform());
        if (!ring) continue;
        spotlights[static_cast<std::size_t>(i)] = Handle<GameObject>(ring);
        // With a range of 0.8 to 1.2 and two rings, the step is 0.2 and the scales are 1.0 and
        // 0.8. Counting from i + 1 leaves out maxScale itself, where the animation would restart
        // the ring at once.
        const float s = maxScale - step * static_cast<float>(i + 1);
        ring->transform().SetLocalScale({s, s, 1});
        if (auto* pulse = ring->GetComponent<SpotlightAnimation>()) {
            pulse->maxScale = maxScale;
            pulse->minScale = minScale;
        }
    }
}

}  // namespace cid
