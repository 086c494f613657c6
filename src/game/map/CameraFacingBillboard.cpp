/*
 * Each late update compares the camera's forward and up vectors and the object's change stamp with
 * those of the last turn, and turns the object only when one of them differs.
 */
#include "game/map/CameraFacingBillboard.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace cid {

CID_REGISTER_COMPONENT(CameraFacingBillboard);

void CameraFacingBillboard::DeclareFields(FieldSet<CameraFacingBillboard>& f) {
    f.Add("m_Camera", &CameraFacingBillboard::m_Camera);
}

void CameraFacingBillboard::LateUpdate() {
    const Camera* camera = m_Camera.get();
    if (!camera) return;
    const Transform& view = camera->transform();
    const glm::vec3 forward = view.forward(), up = view.up();
    Transform& own = transform();
    if (own.changeStamp() == facedStamp_ && forward == facedForward_ && up == facedUp_) return;
    own.LookAt(own.position() + forward, up);
    facedForward_ = forward;
    facedUp_ = up;
    // Read after LookAt, so that the turn just made does not count as a change on the next frame.
    facedStamp_ = own.changeStamp();
}

}  // namespace cid
