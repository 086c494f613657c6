/*
 * Places primitive parts in the object's space and boxes them in for culling, working from each
 * shape's known extent without building triangles.
 */
#include "platform/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/MathUtil.h"
#include "platform/render/BoundsMath.h"

namespace cid {
namespace {

glm::vec3 UnitExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
        case PrimitiveType::Sphere:
        case PrimitiveType::Cone:
        case PrimitiveType::Wedge: return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule: return {0.5f, 1.0f, 0.5f};
        case PrimitiveType::Plane: return {5.0f, 0.0f, 5.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace

// Scale applies first, then the turn, then the move: with scale 2 and position 3 along x, a box's
// edge at 0.5 goes to 1, then to 4.
glm::mat4 MeshPart::Matrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(EulerToQuat(rotation)) *
           glm::scale(glm::mat4(1.0f), scale);
}

Bounds MeshPart::LocalBounds() const { return TransformBounds({glm::vec3(0.0f), UnitExtents(type)}, Matrix()); }

Mesh Mesh::Primitive(PrimitiveType type) {
    Mesh mesh;
    mesh.parts.push_back(MeshPart{.type = type});
    return mesh;
}

Bounds Mesh::LocalBounds() const {
    if (parts.empty()) return {};
    // Starts from a real part, since a default box would pull the origin in.
    Bounds b = parts.front().LocalBounds();
    for (std::size_t i = 1; i < parts.size(); ++i) b = Encapsulate(b, parts[i].LocalBounds());
    return b;
}

}  // namespace cid
