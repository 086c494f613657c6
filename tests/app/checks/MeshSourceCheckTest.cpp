// A renderer given both a model and a mesh draws only the model: the check tells where.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/MeshSourceCheck.h"

namespace cid::test {
namespace {

// Loads a template and a scene that combine models and meshes in several ways, and expects a
// report only where one renderer ends up with both. The check runs on the library itself, so no
// build list is set up.
TEST(MeshSourceCheck, ARendererWithBothAModelAndAMeshIsReportedOnceWhereItIsWritten) {
    StoryFixture game;
    game.File("caixa.model.yaml", "model: Caixa\nparts:\n  - {type: Box, size: [1, 1, 1]}\n");
    game.File("poste.yaml", R"(template: Poste
components:
  - {type: MeshRenderer, model: Caixa}
children:
  - name: Lâmpada
    components:
      - type: MeshRenderer
        model: Caixa
        mesh: {parts: [{type: Sphere}]}
)");
    game.File("rua.yaml", R"(scene: Rua
objects:
  - {name: Banco, components: [{type: MeshRenderer, mesh: {parts: [{type: Box}]}}]}
  - {name: Placa, components: [{type: MeshRenderer, model: Caixa}]}
  - instance: Poste
  - instance: Poste
    name: Poste Torto
    set: {MeshRenderer: {mesh: {parts: [{type: Cylinder}]}}}
)");
    const std::string lost = " has both a model and a mesh: it draws the model and the mesh is lost; keep one of them";
    EXPECT_EQ(StoryFixture::Texts(MeshSourceCheck::Check(game.library())),
              (std::vector<std::string>{
                  "poste.yaml:7: the MeshRenderer of \"Lâmpada\"" + lost,
                  "rua.yaml:6: the MeshRenderer of \"Poste Torto\"" + lost,
              }));
}

}  // namespace
}  // namespace cid::test
