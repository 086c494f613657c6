#pragma once
// What a scene's lights and a camera's sky colour make of the light around every
// surface: the sun that casts the shadows (apart from the other lights, so a shadow
// takes away its light only), a sky-to-ground ambient, and the sky's gradient that
// distance fades into. The day cycle dims the sun; the sky, the ambient and the fog
// follow it, warming towards dusk, so the lamps matter when they light.

#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace cid {

class Light;

struct Lighting {
    const Light* sun = nullptr;  // nullptr: no directional light casts shadows
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // where its light goes
    glm::vec3 sunColor{0.0f};                   // colour times intensity
    float daylight = 1;                         // 0 night .. 1 full day, from the sun's intensity
    glm::vec3 skyAmbient{0.0f}, groundAmbient{0.0f};  // light from above and from below
    glm::vec3 zenith{0.0f}, horizon{0.0f};           // the sky's gradient; fog takes the horizon's colour

    // The enabled lights of a scene, and the background colour of the camera that
    // looks at it.
    static Lighting Of(const std::vector<Light*>& lights, const Color& sky);
};

}  // namespace cid
