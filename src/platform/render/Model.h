#pragma once
// A model of the content kit: parts of simple shapes, each sized, placed, turned and
// coloured, merged into one shape when its file is read, with named points where
// other objects attach (a lamp's light, a person's head, a house's door).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"
#include "platform/render/MeshShape.h"

namespace cid {

// Every part is given by its whole size: a Box, a RoundedBox (edges bevelled by
// `radius`), a Cylinder, Cone and Capsule standing along y, a Sphere, a Wedge (a roof
// with its ridge along x), a Torus lying flat (size.y is the tube's thickness) and
// an Outline: the polygon `points` in the x-y plane, `depth` thick along z.
enum class ModelPartType { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Wedge, Torus, Outline };

template <>
struct EnumNames<ModelPartType> {
    static constexpr std::array names{"Box",   "RoundedBox", "Cylinder", "Cone",   "Sphere",
                                      "Capsule", "Wedge",    "Torus",    "Outline"};
};

struct ModelPart {
    ModelPartType type = ModelPartType::Box;
    glm::vec3 size{0.0f};
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    Color color;
    float radius = 0.0f;
    std::vector<glm::vec2> points;
    float depth = 0.0f;

    glm::mat4 Matrix() const;

    static void DeclareFields(FieldSet<ModelPart>& f) {
        f.Add("type", &ModelPart::type).Add("size", &ModelPart::size).Add("position", &ModelPart::position);
        f.Add("rotation", &ModelPart::rotation).Add("color", &ModelPart::color).Add("radius", &ModelPart::radius);
        f.Add("points", &ModelPart::points).Add("depth", &ModelPart::depth);
    }
};

struct ModelPoint {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees

    static void DeclareFields(FieldSet<ModelPoint>& f) {
        f.Add("name", &ModelPoint::name).Add("position", &ModelPoint::position).Add("rotation", &ModelPoint::rotation);
    }
};

struct Model {
    std::string name;
    std::string file;
    std::vector<ModelPart> parts;
    std::vector<ModelPoint> points;
    MeshShape shape;  // every part merged, made once the parts are read

    const ModelPoint* FindPoint(std::string_view pointName) const;
};

}  // namespace cid
