#include "platform/render/PrimitiveGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace cid {
namespace {

constexpr int kFaceCells = 4;    // box faces: 4 x 4 cells
constexpr int kPlaneCells = 10;  // the 10 x 10 plane: one cell per unit
constexpr int kSlices = 12;
constexpr int kStacks = 6;
constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
public:
    PrimitiveGeometry out;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        out.vertices.push_back({p, n, uv, glm::vec4(1.0f)});
        return static_cast<std::uint32_t>(out.vertices.size() - 1);
    }

    // Winds the triangle outwards whatever order the caller listed its corners in, so
    // no shape below has to get its winding right by hand.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const MeshVertex &va = out.vertices[a], &vb = out.vertices[b], &vc = out.vertices[c];
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
    }

    // A grid of rows x columns cells from a vertex function of (u, v) in 0..1.
    template <typename F>
    void Grid(int columns, int rows, F&& at) {
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                const glm::vec2 uv(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
                const auto [p, n] = at(uv);
                Vertex(p, n, uv);
            }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                // Skip the slivers that a pole folds into a point.
                if (out.vertices[i].position != out.vertices[i + 1].position) Triangle(i, i + 1, i + stride + 1);
                if (out.vertices[i + stride].position != out.vertices[i + stride + 1].position)
                    Triangle(i, i + stride + 1, i + stride);
            }
    }

    void FlatFace(glm::vec3 center, glm::vec3 uAxis, glm::vec3 vAxis, int cells) {
        const glm::vec3 normal = glm::normalize(glm::cross(uAxis, vAxis));
        Grid(cells, cells, [&](glm::vec2 uv) {
            return std::pair{center + uAxis * (uv.x - 0.5f) + vAxis * (uv.y - 0.5f), normal};
        });
    }

    void Disc(float y, float radius, bool up) {
        const glm::vec3 normal(0, up ? 1.0f : -1.0f, 0);
        const std::uint32_t center = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (int i = 0; i <= kSlices; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kSlices;
            const glm::vec2 d(std::sin(a), std::cos(a));
            Vertex({d.x * radius, y, d.y * radius}, normal, d * 0.5f + 0.5f);
        }
        for (std::uint32_t i = 0; i < kSlices; ++i) Triangle(center, first + i, first + i + 1);
    }

    // A surface of revolution about y: `profile(t)` gives (radius, height, normal's
    // radial part, normal's y part) for t in 0..1 from bottom to top.
    template <typename F>
    void Revolve(int stacks, F&& profile) {
        Grid(kSlices, stacks, [&](glm::vec2 uv) {
            const glm::vec4 p = profile(uv.y);
            const float a = 2 * kPi * uv.x;
            const glm::vec3 radial(std::sin(a), 0, std::cos(a));
            return std::pair{radial * p.x + glm::vec3(0, p.y, 0), glm::normalize(radial * p.z + glm::vec3(0, p.w, 0))};
        });
    }
};

}  // namespace

PrimitiveGeometry PrimitiveGeometry::Build(PrimitiveType type) {
    Builder b;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    switch (type) {
        case PrimitiveType::Box:
            b.FlatFace(x * 0.5f, -z, y, kFaceCells);
            b.FlatFace(-x * 0.5f, z, y, kFaceCells);
            b.FlatFace(y * 0.5f, x, -z, kFaceCells);
            b.FlatFace(-y * 0.5f, x, z, kFaceCells);
            b.FlatFace(z * 0.5f, x, y, kFaceCells);
            b.FlatFace(-z * 0.5f, -x, y, kFaceCells);
            break;
        case PrimitiveType::Plane: b.FlatFace(glm::vec3(0.0f), x * 10.0f, -z * 10.0f, kPlaneCells); break;
        case PrimitiveType::Sphere:
            b.Revolve(kStacks, [](float t) {
                const float a = kPi * (t - 0.5f);
                return glm::vec4(0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a));
            });
            break;
        case PrimitiveType::Cylinder:
            b.Revolve(4, [](float t) { return glm::vec4(0.5f, 2 * t - 1, 1, 0); });
            b.Disc(1, 0.5f, true);
            b.Disc(-1, 0.5f, false);
            break;
        case PrimitiveType::Capsule:
            // Half a sphere below, a tube of height 1, half a sphere above: 2 in all.
            b.Revolve(2 * kStacks + 2, [](float t) {
                constexpr int half = kStacks;
                const float step = t * (2 * half + 2);
                if (step <= half) {
                    const float a = kPi * 0.5f * (step / half - 1);
                    return glm::vec4(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a));
                }
                if (step >= half + 2) {
                    const float a = kPi * 0.5f * ((step - half - 2) / half);
                    return glm::vec4(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a));
                }
                return glm::vec4(0.5f, -0.5f + (step - half) * 0.5f, 1, 0);
            });
            break;
        case PrimitiveType::Cone:
            b.Revolve(4, [](float t) {
                // The side leans in by the base's radius over the height of 1.
                const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
                return glm::vec4(0.5f * (1 - t), t - 0.5f, n.x, n.y);
            });
            b.Disc(-0.5f, 0.5f, false);
            break;
        case PrimitiveType::Wedge: {
            const glm::vec3 ridge(0, 0.5f, 0);
            b.FlatFace(-y * 0.5f, x, z, kFaceCells);
            // Each slope runs from an eave up to the ridge.
            for (const float side : {1.0f, -1.0f}) {
                const glm::vec3 eave(0, -0.5f, 0.5f * side);
                b.FlatFace((eave + ridge) * 0.5f, x * side, ridge - eave, kFaceCells);
            }
            for (const float end : {1.0f, -1.0f}) {
                const glm::vec3 n(end, 0, 0);
                b.Triangle(b.Vertex({0.5f * end, -0.5f, -0.5f}, n, {0, 0}), b.Vertex({0.5f * end, -0.5f, 0.5f}, n, {1, 0}),
                           b.Vertex({0.5f * end, 0.5f, 0}, n, {0.5f, 1}));
            }
            break;
        }
    }
    return std::move(b.out);
}

}  // namespace cid
