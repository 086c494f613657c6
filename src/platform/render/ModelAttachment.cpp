/*
 * Copies a model point's position and rotation into its object's local transform once, on waking.
 */
#include "platform/render/ModelAttachment.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Model.h"

namespace cid {

CID_REGISTER_COMPONENT(ModelAttachment);

void ModelAttachment::DeclareFields(FieldSet<ModelAttachment>& f) { f.Add("point", &ModelAttachment::point); }

void ModelAttachment::Awake() {
    // With no point set, the object stays where its own transform puts it.
    if (!point.point) return;
    transform().SetLocalPosition(point.point->position);
    transform().SetLocalRotation(EulerToQuat(point.point->rotation));
}

}  // namespace cid
