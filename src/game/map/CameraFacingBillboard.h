#pragma once
// Turns its object to the orientation of a camera, so a flat marker or label always
// faces the viewer. Done after the frame's other hooks, once the camera has moved;
// skipped while neither the camera's orientation nor the object's placement changed,
// so a town of still labels under a camera that only slides costs nothing.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Camera;

class CameraFacingBillboard : public Behaviour {
public:
    Handle<Camera> m_Camera;

    void LateUpdate() override;

    static void DeclareFields(FieldSet<CameraFacingBillboard>& f);

private:
    // The view last faced and the placement's stamp just after.
    glm::vec3 facedForward_{0.0f}, facedUp_{0.0f};
    std::uint64_t facedStamp_ = 0;
};

}  // namespace cid
