#include "platform/render/PrimitiveGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace cid {
namespace {

constexpr int kPlaneCells = 10;  // the 10 x 10 plane: one cell per unit
constexpr float kPi = std::numbers::pi_v<float>;

// How finely the shapes are cut.
struct Detail {
    int faceCells;  // box faces: cells x cells
    int slices;     // round shapes: sides around y
    int stacks;     // a sphere's bands, a capsule's per half
    int tubeStacks; // a cylinder's or a cone's bands along the side
};
// Renderers' own meshes: faces cut for the world-bending shader.
constexpr Detail kFine{4, 12, 6, 4};
// Model parts: as few vertices as the shape reads with. A sphere's six bands (a
// capsule's six per end) keep tree tops and the goat round from the side.
constexpr Detail kLow{1, 12, 6, 1};
constexpr int kTorusSlices = 12, kTorusSides = 8;

class Builder {
public:
    PrimitiveGeometry out;
    int slices = kFine.slices;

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
        for (int i = 0; i <= slices; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
            const glm::vec2 d(std::sin(a), std::cos(a));
            Vertex({d.x * radius, y, d.y * radius}, normal, d * 0.5f + 0.5f);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) Triangle(center, first + i, first + i + 1);
    }

    // A surface of revolution about y: `profile(t)` gives (radius, height, normal's
    // radial part, normal's y part) for t in 0..1 from bottom to top.
    template <typename F>
    void Revolve(int stacks, F&& profile) {
        Grid(slices, stacks, [&](glm::vec2 uv) {
            const glm::vec4 p = profile(uv.y);
            const float a = 2 * kPi * uv.x;
            const glm::vec3 radial(std::sin(a), 0, std::cos(a));
            return std::pair{radial * p.x + glm::vec3(0, p.y, 0), glm::normalize(radial * p.z + glm::vec3(0, p.w, 0))};
        });
    }
};

PrimitiveGeometry Unit(PrimitiveType type, const Detail& d) {
    Builder b;
    b.slices = d.slices;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    switch (type) {
        case PrimitiveType::Box:
            b.FlatFace(x * 0.5f, -z, y, d.faceCells);
            b.FlatFace(-x * 0.5f, z, y, d.faceCells);
            b.FlatFace(y * 0.5f, x, -z, d.faceCells);
            b.FlatFace(-y * 0.5f, x, z, d.faceCells);
            b.FlatFace(z * 0.5f, x, y, d.faceCells);
            b.FlatFace(-z * 0.5f, -x, y, d.faceCells);
            break;
        case PrimitiveType::Plane: b.FlatFace(glm::vec3(0.0f), x * 10.0f, -z * 10.0f, kPlaneCells); break;
        case PrimitiveType::Sphere:
            b.Revolve(d.stacks, [](float t) {
                const float a = kPi * (t - 0.5f);
                return glm::vec4(0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a));
            });
            break;
        case PrimitiveType::Cylinder:
            b.Revolve(d.tubeStacks, [](float t) { return glm::vec4(0.5f, 2 * t - 1, 1, 0); });
            b.Disc(1, 0.5f, true);
            b.Disc(-1, 0.5f, false);
            break;
        case PrimitiveType::Capsule:
            // Half a sphere below, a tube of height 1, half a sphere above: 2 in all.
            b.Revolve(2 * d.stacks + 2, [&d](float t) {
                const auto half = static_cast<float>(d.stacks);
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
            b.Revolve(d.tubeStacks, [](float t) {
                // The side leans in by the base's radius over the height of 1.
                const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
                return glm::vec4(0.5f * (1 - t), t - 0.5f, n.x, n.y);
            });
            b.Disc(-0.5f, 0.5f, false);
            break;
        case PrimitiveType::Wedge: {
            const glm::vec3 ridge(0, 0.5f, 0);
            b.FlatFace(-y * 0.5f, x, z, d.faceCells);
            // Each slope runs from an eave up to the ridge.
            for (const float side : {1.0f, -1.0f}) {
                const glm::vec3 eave(0, -0.5f, 0.5f * side);
                b.FlatFace((eave + ridge) * 0.5f, x * side, ridge - eave, d.faceCells);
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

// Ear clipping: the outline is small, so the quadratic search costs nothing.
bool Triangulate(std::vector<glm::vec2> poly, std::vector<std::array<std::size_t, 3>>& out) {
    const auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    std::vector<std::size_t> left(poly.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t k = 0; k < left.size() && !clipped; ++k) {
            const std::size_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k],
                              ic = left[(k + 1) % left.size()];
            const glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (const std::size_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                const glm::vec2 p = poly[j];
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) empty = false;
            }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) return false;
    }
    out.push_back({left[0], left[1], left[2]});
    return true;
}

}  // namespace

PrimitiveGeometry PrimitiveGeometry::Build(PrimitiveType type) { return Unit(type, kFine); }

PrimitiveGeometry PrimitiveGeometry::BuildLow(PrimitiveType type) { return Unit(type, kLow); }

PrimitiveGeometry PrimitiveGeometry::RoundedBox(glm::vec3 size, float radius) {
    // A box whose face grids are pushed out round an inner box `radius` smaller: the
    // outer rows become the bevels, and a face's edge meets its neighbour's.
    Builder b;
    const glm::vec3 h = size * 0.5f, inner = glm::max(h - radius, glm::vec3(0.0f));
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {1.0f, -1.0f}) {
            const int i = (axis + 1) % 3, j = (axis + 2) % 3;
            const std::array<float, 4> us{-h[i], -inner[i], inner[i], h[i]}, vs{-h[j], -inner[j], inner[j], h[j]};
            b.Grid(3, 3, [&](glm::vec2 uv) {
                glm::vec3 p(0.0f);
                p[axis] = side * h[axis];
                p[i] = us[static_cast<std::size_t>(std::lround(uv.x * 3))];
                p[j] = vs[static_cast<std::size_t>(std::lround(uv.y * 3))];
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 n = glm::normalize(p - core);
                return std::pair{core + n * radius, n};
            });
        }
    return std::move(b.out);
}

PrimitiveGeometry PrimitiveGeometry::Torus(glm::vec3 size) {
    Builder b;
    const float tube = size.y * 0.5f;
    const glm::vec2 ring(size.x * 0.5f - tube, size.z * 0.5f - tube);
    b.Grid(kTorusSlices, kTorusSides, [&](glm::vec2 uv) {
        const float a = 2 * kPi * uv.x, t = 2 * kPi * uv.y;
        const glm::vec3 out(std::sin(a), 0, std::cos(a));
        const glm::vec3 n = out * std::cos(t) + glm::vec3(0, std::sin(t), 0);
        return std::pair{glm::vec3(out.x * ring.x, 0, out.z * ring.y) + n * tube, n};
    });
    return std::move(b.out);
}

PrimitiveGeometry PrimitiveGeometry::Outline(std::span<const glm::vec2> points, float depth) {
    std::vector<glm::vec2> poly(points.begin(), points.end());
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], c = poly[(i + 1) % poly.size()];
        area += a.x * c.y - c.x * a.y;
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
    std::vector<std::array<std::size_t, 3>> triangles;
    if (poly.size() < 3 || area == 0 || !Triangulate(poly, triangles)) return {};
    Builder b;
    const float z = depth * 0.5f;
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 n(0, 0, side);
        const auto first = static_cast<std::uint32_t>(b.out.vertices.size());
        for (const glm::vec2 p : poly) b.Vertex({p.x, p.y, z * side}, n, p);
        for (const auto& t : triangles)
            b.Triangle(first + static_cast<std::uint32_t>(t[0]), first + static_cast<std::uint32_t>(t[1]),
                       first + static_cast<std::uint32_t>(t[2]));
    }
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], c = poly[(i + 1) % poly.size()];
        const glm::vec2 edge = c - a;
        if (edge == glm::vec2(0.0f)) continue;
        const glm::vec3 n = glm::normalize(glm::vec3(edge.y, -edge.x, 0));
        const std::uint32_t v0 = b.Vertex({a.x, a.y, z}, n, {0, 1}), v1 = b.Vertex({c.x, c.y, z}, n, {1, 1}),
                            v2 = b.Vertex({c.x, c.y, -z}, n, {1, 0}), v3 = b.Vertex({a.x, a.y, -z}, n, {0, 0});
        b.Triangle(v0, v1, v2);
        b.Triangle(v0, v2, v3);
    }
    return std::move(b.out);
}

}  // namespace cid
