#pragma once
// A procedural mesh: one or more primitive shapes, each placed, turned, scaled and
// tinted inside the renderer's object. The front end builds the geometry; the
// runtime needs only the shapes' extent for culling.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"
#include "platform/physics/Bounds.h"

namespace cid {

// Unit shapes centred on the origin: a cube of side 1, a sphere of diameter 1, a
// cylinder and a capsule of diameter 1 and height 2 along y, a 10 x 10 plane facing +y.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array names{"Box", "Sphere", "Cylinder", "Capsule", "Plane"};
};

struct MeshPart {
    PrimitiveType type = PrimitiveType::Box;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    Color color;  // multiplies the renderer's colour

    Bounds LocalBounds() const;

    static void DeclareFields(FieldSet<MeshPart>& f) {
        f.Add("type", &MeshPart::type).Add("position", &MeshPart::position).Add("rotation", &MeshPart::rotation);
        f.Add("scale", &MeshPart::scale).Add("color", &MeshPart::color);
    }
};

struct Mesh {
    std::vector<MeshPart> parts;

    static Mesh Primitive(PrimitiveType type);
    // The box around every part in the object's own space; an empty mesh is a point.
    Bounds LocalBounds() const;

    static void DeclareFields(FieldSet<Mesh>& f) { f.Add("parts", &Mesh::parts); }
};

}  // namespace cid
