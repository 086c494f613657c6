#pragma once
// Draws a model of the content kit, or a procedural mesh of its own, in one colour
// or with a picture by name.

#include <string>

#include "platform/content/ModelRef.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"
#include "platform/render/Renderer.h"

namespace cid {

class MeshRenderer : public Renderer {
public:
    Color color;
    std::string texture;  // picture name; empty: plain colour

    // A new renderer draws a unit box. A model, when set, is drawn instead of the mesh.
    const Mesh& mesh() const { return mesh_; }
    void SetMesh(Mesh mesh);
    const ModelRef& model() const { return model_; }
    void SetModel(ModelRef model);

    // The merged triangles drawn: the model's, or those of the mesh's parts, shared
    // with every renderer of the same parts and looked up once, not at every draw.
    const MeshShape& shape() const;

    static void DeclareFields(FieldSet<MeshRenderer>& f);

protected:
    Bounds LocalBounds() const override;

private:
    Mesh mesh_ = Mesh::Primitive(PrimitiveType::Box);
    ModelRef model_;
    mutable const MeshShape* meshShape_ = nullptr;  // the mesh's, once looked up
};

}  // namespace cid
