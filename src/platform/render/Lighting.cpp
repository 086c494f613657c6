#include "platform/render/Lighting.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace cid {
namespace {

// Evening light on the horizon, which the sky turns to as the sun goes down.
constexpr glm::vec3 kDusk{0.98f, 0.62f, 0.42f};
// The light bounced up from grass and pavements.
constexpr glm::vec3 kGroundBounce{0.3f, 0.27f, 0.22f};
// What is left of the day in the darkest night, so a child still sees the town.
constexpr float kNightFloor = 0.3f;
// The sun at full strength together with the sky would wash bright colours out to white.
constexpr float kSunExposure = 0.85f;

}  // namespace

Lighting Lighting::Of(const std::vector<Light*>& lights, const Color& sky) {
    Lighting l;
    for (const Light* light : lights) {
        if (!light || !light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
        if (light->shadows == LightShadows::None) continue;
        if (!l.sun || light->intensity > l.sun->intensity) l.sun = light;
    }
    if (l.sun) {
        l.sunDirection = l.sun->transform().forward();
        const float intensity = std::max(l.sun->intensity, 0.0f);
        l.sunColor = glm::vec3(l.sun->color.r, l.sun->color.g, l.sun->color.b) * intensity * kSunExposure;
        l.daylight = std::clamp(intensity, 0.0f, 1.0f);
    }
    const float dim = kNightFloor + (1 - kNightFloor) * l.daylight;
    const float evening = 1 - l.daylight;
    const glm::vec3 base(sky.r, sky.g, sky.b);
    l.zenith = base * 0.85f * dim;
    l.horizon = glm::mix(glm::mix(base, glm::vec3(1.0f), 0.45f), kDusk, 0.6f * evening) * dim;
    l.skyAmbient = glm::mix(base, glm::vec3(1.0f), 0.6f) * 0.45f * dim;
    l.groundAmbient = kGroundBounce * dim;
    return l;
}

}  // namespace cid
