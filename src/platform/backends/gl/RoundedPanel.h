#pragma once
// Rounded rectangles of plain colour for the interface's panels and buttons, made of
// triangles: a fan inside and a ring around it that fades to clear, which smooths the
// edge (a pixel wide) or makes a soft shadow (as wide as the blur).

#include <vector>

#include <glm/glm.hpp>

namespace cid {

class QuadBatch;

class RoundedPanel {
public:
    // Where a point of the element's own plane lands: origin + x * xAxis + y * yAxis.
    struct Plane {
        glm::vec3 origin{0.0f}, xAxis{1, 0, 0}, yAxis{0, 1, 0};
        glm::vec3 Map(glm::vec2 p) const { return origin + p.x * xAxis + p.y * yAxis; }
    };

    explicit RoundedPanel(QuadBatch& batch) : batch_(batch) {}

    // Fills [min, max] with corners of `radius`, the colour fading out over `feather`
    // across the edge (half inside, half outside).
    void Fill(const Plane& plane, glm::vec2 min, glm::vec2 max, float radius, float feather, const glm::vec4& color);

    // The corner segments: enough for a smooth corner at the sizes of a phone's buttons.
    static constexpr int kCornerSteps = 6;

private:
    static void Outline(glm::vec2 min, glm::vec2 max, float radius, std::vector<glm::vec2>& out);

    QuadBatch& batch_;
    std::vector<glm::vec2> inner_, outer_;  // reused from panel to panel
};

}  // namespace cid
