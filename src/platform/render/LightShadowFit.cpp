/*
 * Builds the box-shaped volume and the matrices for drawing a shadow map around a focus point.
 * Around derives axes from the light's direction, snaps the centre to a grid along them, and makes
 * from the same centre both the projection and the culling planes, so the two agree. Covers then
 * tests boxes against that volume, and IsFlat picks out things too low to matter as casters.
 */
#include "platform/render/LightShadowFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

namespace cid {
namespace {

// Below this height a thing lying flat casts no shadow anyone would miss.
constexpr float kFlatHeight = 1.5f;

}  // namespace

bool LightShadowFit::IsFlat(const glm::vec3& size) {
    // Both tests must hold: 1 high and 10 wide is flat, as 8 < 10, but 1 high and 6 wide is not.
    return size.y < kFlatHeight && size.y * 8 < std::max(size.x, size.z);
}

// A box beyond the depth range still counts as covered, while one that merely touches a side does
// not.
bool LightShadowFit::Covers(const Bounds& box) const {
    // The first four planes are the square's sides; the last two only bound the depth.
    for (int i = 0; i < 4; ++i) {
        const Frustum::Plane& p = volume.planes[static_cast<std::size_t>(i)];
        if (glm::dot(p.normal, box.center) + p.distance + glm::dot(box.extents, p.absNormal) <= 0) return false;
    }
    return true;
}

LightShadowFit LightShadowFit::Around(const glm::vec3& focus, const glm::vec3& lightDirection, float radius,
                                      float depth, int mapSize, float stride) {
    const float length = glm::length(lightDirection);
    // A direction too short to normalize is replaced by straight down.
    const glm::vec3 forward = length > 1e-6f ? lightDirection / length : glm::vec3(0, -1, 0);
    // The same handedness as a camera's right, up and forward.
    const glm::vec3 reference = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The reference must not run along the light, or this cross product would shrink to nothing;
    // hence the switch to z for a light that is nearly vertical.
    const glm::vec3 right = glm::normalize(glm::cross(reference, forward));
    const glm::vec3 up = glm::cross(forward, right);

    // Kept above zero because the projection divides by both.
    radius = std::max(radius, 1e-3f);
    depth = std::max(depth, 1e-3f);
    const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    // The step is a whole number of texels, at least one, so a moving focus shifts the map by full
    // texels and shadow edges do not shimmer. A radius of 64 on a map of 2048 gives texels of
    // 0.0625; a stride of 0.1 is 1.6 of them, rounded to 2, so the step is 0.125.
    const float step = texel * std::max(1.0f, std::round(stride / texel));
    const auto snap = [step](float v) { return std::round(v / step) * step; };
    LightShadowFit fit;
    fit.center = right * snap(glm::dot(focus, right)) + up * snap(glm::dot(focus, up)) +
                 forward * snap(glm::dot(focus, forward));

    glm::mat4 view(1.0f);
    const glm::vec3& c = fit.center;
    // glm indexes by column first, so right, up and forward form the rows here, and the last
    // column moves the centre to the origin.
    view[0][0] = right.x, view[1][0] = right.y, view[2][0] = right.z, view[3][0] = -glm::dot(right, c);
    view[0][1] = up.x, view[1][1] = up.y, view[2][1] = up.z, view[3][1] = -glm::dot(up, c);
    view[0][2] = forward.x, view[1][2] = forward.y, view[2][2] = forward.z, view[3][2] = -glm::dot(forward, c);
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, -depth, depth);
    fit.viewProjection = projection * view;
    // Moves the projection's -1..1 range to 0..1, for looking up the map.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    fit.toMap = bias * fit.viewProjection;

    const auto plane = [&](const glm::vec3& normal, float reach) {
        return Frustum::Plane{normal, reach - glm::dot(normal, c), glm::abs(normal)};
    };
    // The four sides must come first, as Covers reads only those.
    fit.volume.planes = {plane(right, radius),  plane(-right, radius), plane(up, radius),
                         plane(-up, radius),    plane(forward, depth), plane(-forward, depth)};
    return fit;
}

}  // namespace cid
