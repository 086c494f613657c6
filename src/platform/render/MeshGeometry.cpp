/*
 * Flattens a list of parts into one vertex and index buffer. Unit shapes are built once and
 * reused, while shapes whose form depends on the part's own numbers, such as a bevel, are built
 * for each part. Both merges hand a shape, a matrix and a colour to Append, which does the
 * transforming.
 */
#include "platform/render/MeshGeometry.h"

#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Model.h"

namespace cid {
namespace {

const PrimitiveGeometry& Shape(PrimitiveType type) {
    // Built on the first call, in the order of the enum, because a type's number is its index
    // here.
    static const auto shapes = [] {
        std::array<PrimitiveGeometry, EnumNames<PrimitiveType>::names.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = PrimitiveGeometry::Build(static_cast<PrimitiveType>(i));
        return all;
    }();
    return shapes[static_cast<std::size_t>(type)];
}

}  // namespace

MeshGeometry MeshGeometry::Merge(const Mesh& mesh) {
    MeshGeometry out;
    for (const MeshPart& part : mesh.parts) out.Append(Shape(part.type), part.Matrix(), part.color.rgba());
    return out;
}

MeshGeometry MeshGeometry::Merge(const std::vector<ModelPart>& parts) {
    static const auto low = [] {
        std::array<PrimitiveGeometry, EnumNames<PrimitiveType>::names.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = PrimitiveGeometry::BuildLow(static_cast<PrimitiveType>(i));
        return all;
    }();
    const auto unit = [](PrimitiveType t) -> const PrimitiveGeometry& { return low[static_cast<std::size_t>(t)]; };
    MeshGeometry out;
    for (const ModelPart& part : parts) {
        const glm::mat4 placed = part.Matrix();
        const glm::vec4 color = part.color.rgba();
        // The unit shapes are 1 across; the cylinder and the capsule 2 high.
        const auto scaled = [&](PrimitiveType t, glm::vec3 unitSize) {
            // A cylinder of size [1, 4, 1] is scaled by 4 / 2 = 2 along y, which makes the unit
            // shape 4 high.
            out.Append(unit(t), glm::scale(placed, part.size / unitSize), color);
        };
        switch (part.type) {
            case ModelPartType::Box: scaled(PrimitiveType::Box, glm::vec3(1.0f)); break;
            case ModelPartType::Sphere: scaled(PrimitiveType::Sphere, glm::vec3(1.0f)); break;
            case ModelPartType::Cone: scaled(PrimitiveType::Cone, glm::vec3(1.0f)); break;
            case ModelPartType::Wedge: scaled(PrimitiveType::Wedge, glm::vec3(1.0f)); break;
            case ModelPartType::Cylinder: scaled(PrimitiveType::Cylinder, {1.0f, 2.0f, 1.0f}); break;
            case ModelPartType::Capsule: scaled(PrimitiveType::Capsule, {1.0f, 2.0f, 1.0f}); break;
            case ModelPartType::RoundedBox:
                // The size is already in these vertices, so only the placing matrix applies;
                // stretching a unit shape would distort the bevel.
                out.Append(PrimitiveGeometry::RoundedBox(part.size, part.radius), placed, color);
                break;
            case ModelPartType::Torus: out.Append(PrimitiveGeometry::Torus(part.size), placed, color); break;
            case ModelPartType::Outline:
                out.Append(PrimitiveGeometry::Outline(part.points, part.depth), placed, color);
                break;
        }
    }
    return out;
}

void MeshGeometry::Append(const PrimitiveGeometry& shape, const glm::mat4& m, const glm::vec4& color) {
    const float det = glm::determinant(glm::mat3(m));
    // A part with scale [1, 0, 1] has determinant 0, and the inverse needed for the normals does
    // not exist.
    if (std::abs(det) < 1e-12f) return;
    // The inverse transpose keeps normals square to their surfaces under uneven scale, where the
    // matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m)));
    // Taken before the vertices go in: the shape's indices count from 0 and must be moved past
    // those already here.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : shape.vertices)
        vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), glm::normalize(normal * v.normal), v.uv, color});
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const std::uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
        // Mirroring reverses the winding, so two corners are swapped to turn it back.
        if (det < 0)
            indices.insert(indices.end(), {first + a, first + c, first + b});
        else
            indices.insert(indices.end(), {first + a, first + b, first + c});
    }
}

}  // namespace cid
