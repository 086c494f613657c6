// A mesh's parts merge into one buffer of triangles in the renderer's space, each
// vertex carrying its part's colour, every triangle still facing outwards; round parts
// shade as their surface curves and faces that meet at an angle keep a hard edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshGeometry.h"
#include "platform/render/Model.h"

namespace cid {
namespace {

// The least that any triangle's normal (by its winding) points away from a point
// inside the convex shape: positive when every face points outwards.
float OutwardWinding(const MeshGeometry& g, glm::vec3 centre) {
    float worst = 1.0f;
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        const glm::vec3 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
                        c = g.vertices[g.indices[i + 2]].position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;
        worst = std::min(worst, glm::dot(glm::normalize(face), glm::normalize((a + b + c) / 3.0f - centre)));
    }
    return worst;
}

TEST(MeshGeometryTest, PartsArePlacedColouredAndIndexedIntoOneBuffer) {
    const MeshGeometry box = MeshGeometry::Merge(Mesh::Primitive(PrimitiveType::Box));
    Mesh mesh;
    mesh.parts.push_back({.type = PrimitiveType::Box, .color = Color(1, 0, 0)});
    mesh.parts.push_back(
        {.type = PrimitiveType::Box, .position = {10, 0, 0}, .scale = {2, 2, 2}, .color = Color(0, 0, 1)});
    const MeshGeometry g = MeshGeometry::Merge(mesh);
    ASSERT_EQ(g.vertices.size(), 2 * box.vertices.size());
    ASSERT_EQ(g.indices.size(), 2 * box.indices.size());
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        const MeshVertex& second = g.vertices[box.vertices.size() + i];
        EXPECT_EQ(second.position, glm::vec3(10, 0, 0) + 2.0f * box.vertices[i].position);
        EXPECT_EQ(second.color, glm::vec4(0, 0, 1, 1));
        EXPECT_EQ(g.vertices[i].color, glm::vec4(1, 0, 0, 1));
    }
    for (std::size_t i = box.indices.size(); i < g.indices.size(); ++i)
        EXPECT_GE(g.indices[i], box.vertices.size());
}

TEST(MeshGeometryTest, EveryShapeFacesOutwardsEvenMirroredAndFlatPartsAreLeftOut) {
    for (const auto type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                            PrimitiveType::Cone, PrimitiveType::Wedge})
        for (const glm::vec3 scale : {glm::vec3(1, 1, 1), glm::vec3(-1, 1, 1), glm::vec3(2, -0.5f, 1)}) {
            Mesh mesh;
            mesh.parts.push_back({.type = type, .scale = scale});
            const MeshGeometry g = MeshGeometry::Merge(mesh);
            ASSERT_FALSE(g.indices.empty());
            // A cone's and a wedge's centroid sits below their box's centre.
            const glm::vec3 centre = type == PrimitiveType::Cone || type == PrimitiveType::Wedge
                                         ? glm::vec3(0, -0.25f * scale.y, 0)
                                         : glm::vec3(0);
            EXPECT_GT(OutwardWinding(g, centre), 0.0f) << static_cast<int>(type) << " scaled " << scale.x << ","
                                                       << scale.y << "," << scale.z;
        }
    Mesh flat;
    flat.parts.push_back({.type = PrimitiveType::Box, .scale = {1, 0, 1}});
    EXPECT_TRUE(MeshGeometry::Merge(flat).indices.empty());
}

// How many different normals the vertices at `at` carry.
std::size_t NormalsAt(const MeshGeometry& g, glm::vec3 at) {
    std::vector<glm::vec3> seen;
    for (const MeshVertex& v : g.vertices) {
        if (glm::length(v.position - at) > 1e-4f) continue;
        if (std::none_of(seen.begin(), seen.end(), [&](glm::vec3 n) { return glm::dot(n, v.normal) > 0.999f; }))
            seen.push_back(v.normal);
    }
    return seen.size();
}

TEST(MeshGeometryTest, RoundPartsShadeAsTheirSurfaceCurves) {
    // Each part's true normal at a vertex, from where the vertex lies: a normal per
    // facet, or one bent by the part's stretch the wrong way, would miss it.
    struct Case {
        std::string name;
        ModelPart part;
        std::function<glm::vec3(glm::vec3 p, glm::vec3 n)> normal;
    };
    const glm::vec3 size(3, 2.6f, 1.8f), h = size * 0.5f;
    const auto radial = [](glm::vec3 p) { return glm::vec3(p.x, 0, p.z); };
    const std::vector<Case> cases{
        {"sphere", {.type = ModelPartType::Sphere, .size = size}, [&](glm::vec3 p, glm::vec3) { return p / (h * h); }},
        {"capsule", {.type = ModelPartType::Capsule, .size = size},
         [&](glm::vec3 p, glm::vec3) {
             // The unit capsule, 2 high, is a tube from -0.5 to 0.5 with half spheres of 0.5
             // on its ends.
             const glm::vec3 k = size / glm::vec3(1, 2, 1), u = p / k;
             return (u - glm::vec3(0, std::clamp(u.y, -0.5f, 0.5f), 0)) / k;
         }},
        {"cylinder", {.type = ModelPartType::Cylinder, .size = size},
         [&](glm::vec3 p, glm::vec3 n) {
             return std::abs(n.y) > 0.5f ? glm::vec3(0, p.y, 0) : radial(p / (h * h));
         }},
        {"cone", {.type = ModelPartType::Cone, .size = size},
         [&](glm::vec3 p, glm::vec3 n) {
             const glm::vec3 u = p / size;  // the unit cone: base radius 0.5 at -0.5, tip at 0.5
             if (n.y < -0.9f) return glm::vec3(0, -1, 0);
             if (glm::length(radial(u)) < 1e-6f) return glm::vec3(0);
             return (glm::normalize(radial(u)) + glm::vec3(0, 0.5f, 0)) / size;
         }},
        {"rounded box", {.type = ModelPartType::RoundedBox, .size = size, .radius = 0.4f},
         [&](glm::vec3 p, glm::vec3) { return p - glm::clamp(p, -(h - 0.4f), h - 0.4f); }},
        {"torus", {.type = ModelPartType::Torus, .size = {3, 0.6f, 3}},
         [&](glm::vec3 p, glm::vec3) { return p - glm::normalize(radial(p)) * 1.2f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshGeometry g = MeshGeometry::Merge(std::vector<ModelPart>{c.part});
        ASSERT_FALSE(g.vertices.empty());
        float worst = 1;
        for (const MeshVertex& v : g.vertices) {
            const glm::vec3 expected = c.normal(v.position, v.normal);
            if (glm::length(expected) < 1e-6f) continue;  // a tip or a pole: every way is right
            worst = std::min(worst, glm::dot(v.normal, glm::normalize(expected)));
        }
        EXPECT_GT(worst, 0.999f);
    }
}

TEST(MeshGeometryTest, FacesMeetingAtAnAngleKeepAHardEdge) {
    const auto merged = [](ModelPartType type) {
        return MeshGeometry::Merge(std::vector<ModelPart>{{.type = type, .size = {2, 2, 2}}});
    };
    EXPECT_EQ(NormalsAt(merged(ModelPartType::Box), {1, 1, 1}), 3u) << "a box's corner";
    EXPECT_EQ(NormalsAt(merged(ModelPartType::Cylinder), {0, 1, 1}), 2u) << "a cylinder's rim";
    EXPECT_EQ(NormalsAt(merged(ModelPartType::Cone), {0, -1, 1}), 2u) << "a cone's base";
    EXPECT_EQ(NormalsAt(merged(ModelPartType::Wedge), {1, 1, 0}), 3u) << "a roof's ridge at its end";
    EXPECT_EQ(NormalsAt(merged(ModelPartType::Sphere), {0, 0, 1}), 1u) << "a sphere's side";
}

}  // namespace
}  // namespace cid
