#include "platform/render/MeshGeometry.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace cid {
namespace {

const PrimitiveGeometry& Shape(PrimitiveType type) {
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
    for (const MeshPart& part : mesh.parts) {
        const glm::mat4 m = part.Matrix();
        const float det = glm::determinant(glm::mat3(m));
        if (std::abs(det) < 1e-12f) continue;
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m)));
        const PrimitiveGeometry& shape = Shape(part.type);
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        const glm::vec4 color = part.color.rgba();
        for (const MeshVertex& v : shape.vertices)
            out.vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), glm::normalize(normal * v.normal), v.uv,
                                    color});
        for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
            const std::uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
            if (det < 0)
                out.indices.insert(out.indices.end(), {first + a, first + c, first + b});
            else
                out.indices.insert(out.indices.end(), {first + a, first + b, first + c});
        }
    }
    return out;
}

}  // namespace cid
