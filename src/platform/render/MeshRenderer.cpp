#include "platform/render/MeshRenderer.h"

#include <utility>

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

CID_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::DeclareFields(FieldSet<MeshRenderer>& f) {
    f.Add("mesh", &MeshRenderer::mesh_).Add("color", &MeshRenderer::color).Add("texture", &MeshRenderer::texture);
}

void MeshRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    InvalidateBounds();
}

}  // namespace cid
