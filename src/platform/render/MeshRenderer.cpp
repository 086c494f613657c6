/*
 * Chooses between a model's ready shape and the renderer's own mesh, whose shared shape is looked
 * up on the first request.
 */
#include "platform/render/MeshRenderer.h"

#include <utility>

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Model.h"

namespace cid {

CID_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::DeclareFields(FieldSet<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh_).Add("model", &MeshRenderer::model_);
    f.Add("color", &MeshRenderer::color).Add("texture", &MeshRenderer::texture);
}

void MeshRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    // Without this the renderer would go on drawing the old parts.
    meshShape_ = nullptr;
    InvalidateBounds();
}

// The looked-up mesh shape is kept, as it is still right if the model is later taken away.
void MeshRenderer::SetModel(ModelRef model) {
    model_ = model;
    InvalidateBounds();
}

const MeshShape& MeshRenderer::shape() const {
    if (model_) return model_->shape;
    if (!meshShape_) meshShape_ = &MeshLibrary::Shared(mesh_);
    return *meshShape_;
}

Bounds MeshRenderer::LocalBounds() const { return model_ ? model_->shape.bounds : mesh_.LocalBounds(); }

}  // namespace cid
