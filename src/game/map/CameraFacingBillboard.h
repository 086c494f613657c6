#pragma once
// Turns its object to the orientation of a camera, so a flat marker or label always
// faces the viewer. Done after the frame's other hooks, once the camera has moved.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Camera;

class CameraFacingBillboard : public Behaviour {
public:
    Handle<Camera> m_Camera;

    void LateUpdate() override;

    static void DeclareFields(FieldSet<CameraFacingBillboard>& f);
};

}  // namespace cid
