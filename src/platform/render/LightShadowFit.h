#pragma once
// The sun's view for its shadow map: a box of `radius` around a focus point (where
// the player looks), `depth` deep each way along the light, seen by an orthographic
// view down the light. The box moves across the ground in strides of about `stride`,
// a whole number of the map's texels: shadow edges hold still while the focus glides
// (they would crawl if the box followed it smoothly), and the map of what stands still
// is drawn again only once a stride.

#include <glm/glm.hpp>

#include "platform/render/Frustum.h"

namespace cid {

struct LightShadowFit {
    glm::vec3 center{0.0f};       // the focus, moved to the texel grid
    glm::mat4 viewProjection{1};  // world to the map's clip space
    glm::mat4 toMap{1};           // world to map coordinates: x, y across 0..1, z the depth 0..1
    Frustum volume;               // the box, for culling casters

    static LightShadowFit Around(const glm::vec3& focus, const glm::vec3& lightDirection, float radius, float depth,
                                 int mapSize, float stride);
    // Whether any of a box falls across the map's square, seen along the light: only
    // there can a surface lie in shadow; elsewhere it is lit whatever the map holds.
    bool Covers(const Bounds& box) const;
    // Whether a box of this size lies too flat to cast a shadow worth drawing (the
    // ground, a road, a rug): what it shades is mostly itself.
    static bool IsFlat(const glm::vec3& size);
};

}  // namespace cid
