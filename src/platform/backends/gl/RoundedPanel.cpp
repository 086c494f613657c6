/*
 * Builds each panel from two outlines with the same number of points, an inner one in full colour
 * and an outer one in clear, joined point by point. The triangles only go into the batch, under
 * whatever texture the caller has set there, 0 for plain colour.
 */
#include "platform/backends/gl/RoundedPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/backends/gl/QuadBatch.h"

namespace cid {

void RoundedPanel::Outline(glm::vec2 min, glm::vec2 max, float radius, std::vector<glm::vec2>& out) {
    out.clear();
    const glm::vec2 centres[4] = {
        {max.x - radius, min.y + radius}, {max.x - radius, max.y - radius},
        {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            // Corner 0 sweeps from -90 to 0 degrees and each next corner starts at the angle where
            // the last ended. Both ends of an arc are included: 7 points a corner, 28 in all, even
            // when the radius is 0 and they coincide.
            const float a = kQuarter * (static_cast<float>(corner) - 1 + static_cast<float>(step) / kCornerSteps);
            out.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
}

void RoundedPanel::Fill(const Plane& plane, glm::vec2 min, glm::vec2 max, float radius, float feather,
                        const glm::vec4& color) {
    const glm::vec2 size = max - min;
    if (size.x <= 0 || size.y <= 0 || color.a <= 0) return;
    const float half = std::max(feather, 0.0f) * 0.5f;
    const float most = std::min(size.x, size.y) * 0.5f;
    const float r = std::clamp(radius, 0.0f, most);
    // Inside, the fill stops half a feather short of the edge; the ring fades from there.
    const float in = std::min(half, most);
    // A 100 x 40 panel with radius 8 and feather 2 gets an inner outline of 98 x 38 with radius 7
    // and an outer one of 102 x 42 with radius 9.
    Outline(min + in, max - in, std::max(r - in, 0.0f), inner_);
    Outline(min - half, max + half, r + half, outer_);

    // Keeping the colour and dropping only the opacity stops the fade from darkening towards
    // black.
    const glm::vec4 clear(color.r, color.g, color.b, 0.0f);
    const glm::vec2 uv(0.0f);
    const QuadVertex middle{plane.Map((min + max) * 0.5f), uv, color};
    const std::size_t n = inner_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const QuadVertex a{plane.Map(inner_[i]), uv, color}, b{plane.Map(inner_[j]), uv, color};
        batch_.Triangle(middle, a, b);
        if (half <= 0) continue;
        const QuadVertex c{plane.Map(outer_[j]), uv, clear}, d{plane.Map(outer_[i]), uv, clear};
        batch_.Triangle(a, d, c);
        batch_.Triangle(a, c, b);
    }
}

}  // namespace cid
