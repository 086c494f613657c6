#pragma once
// Draws a procedural mesh in one colour, or with a picture by name.

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace cid {

class MeshRenderer : public Renderer {
public:
    Color color;
    std::string texture;  // picture name; empty: plain colour

    // A new renderer draws a unit box.
    const Mesh& mesh() const { return mesh_; }
    void SetMesh(Mesh mesh);

    static void DeclareFields(FieldSet<MeshRenderer>& f);

protected:
    Bounds LocalBounds() const override { return mesh_.LocalBounds(); }

private:
    Mesh mesh_ = Mesh::Primitive(PrimitiveType::Box);
};

}  // namespace cid
