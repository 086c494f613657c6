// A mesh's parts merge into one buffer of triangles in the renderer's space, each
// vertex carrying its part's colour, every triangle still facing outwards.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/render/MeshGeometry.h"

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

}  // namespace
}  // namespace cid
