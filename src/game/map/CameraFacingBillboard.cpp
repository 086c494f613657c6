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
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace cid
