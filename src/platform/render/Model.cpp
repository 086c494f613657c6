/*
 * Places a model's parts and finds its points by name.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/MathUtil.h"

namespace cid {

// Carries no size: the merge into triangles applies that itself.
glm::mat4 ModelPart::Matrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(EulerToQuat(rotation));
}

const ModelPoint* Model::FindPoint(std::string_view pointName) const {
    for (const ModelPoint& p : points)
        if (p.name == pointName) return &p;
    return nullptr;
}

}  // namespace cid
