// Scene changes name scenes of the build list: a door's ChangeSceneScript, a button that
// calls SetName, and SetName in the Lua of zones and conversations.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/SceneNameCheck.h"

namespace cid::test {
namespace {

// Gathers the ways content can name a scene, in components, button calls and Lua, and expects each
// literal name outside the build list to be reported at its own line. Names must match in case
// too, and one that differs only there gets a hint. The same scenes are then checked again without
// a database, to show that the part about conversations is optional.
TEST(SceneNameCheck, EveryLiteralSceneNameMustBeInTheBuildList) {
    StoryFixture game;
    game.File("porta.yaml", R"(template: Porta
components:
  - {type: ChangeSceneScript, name: Lugar Nenhum}
)");
    // Lua accepts a call with a single string and no parentheses, so SetName "Feira" counts as a
    // literal. SetName(Variable["Destino"]) is known only when the script runs and is passed over.
    // The manager's ChangeSceneScript has no name, so there is nothing to check.
    game.File("rua.yaml", R"(scene: Rua
objects:
  - name: Game Manager
    tag: GameManager
    components:
      - {type: ChangeSceneScript}
  - name: Porta da Casa
    components:
      - {type: ChangeSceneScript, name: Casa}
  - name: Porta da Praia
    components:
      - {type: ChangeSceneScript, name: Praia}
  - name: Porta Errada
    components:
      - {type: ChangeSceneScript, name: casa}
  - name: Botão
    components:
      - type: Button
        onClick:
          - {target: Porta da Casa, method: SetName, argument: Escola}
          - {target: Porta da Casa, method: ChangeScene}
  - name: Placa
    components:
      - type: ScriptedActionComponent
        luaScript: |
          SetName("Casa")
          SetName "Feira"
          SetName(Variable["Destino"])
  - instance: Porta
)");
    game.Build({"Rua", "Casa"});
    // No starter in the scenes names this conversation, yet its script is still checked.
    game.Database(R"(actors: { Player: , Guia: }
variables: { Destino: Casa }
conversations:
  - id: 1
    title: Guia
    nodes:
      - id: 0
        speaker: Guia
        text: Vamos?
        script: |
          SetName("Mercado")
          ChangeScene()
          SetName(Variable["Destino"])
)");
    const BuildScenes scenes = game.Scenes();
    const std::string list = " is not in the build list (Rua, Casa)";
    EXPECT_EQ(StoryFixture::Texts(SceneNameCheck::Check(scenes, &game.db())),
              (std::vector<std::string>{
                  "rua.yaml:12: ChangeSceneScript.name: scene \"Praia\"" + list,
                  "rua.yaml:15: ChangeSceneScript.name: scene \"casa\"" + list + " (the build list has \"Casa\")",
                  "rua.yaml:20: Button.onClick calls SetName(\"Escola\"): scene \"Escola\"" + list,
                  "rua.yaml:27: SetName(\"Feira\"): scene \"Feira\"" + list,
                  // A template's component is told where the scene places the copy.
                  "rua.yaml:29: ChangeSceneScript.name: scene \"Lugar Nenhum\"" + list,
                  "database.yaml:11: SetName(\"Mercado\"): scene \"Mercado\"" + list,
              }));
    // Of the six faults above only "Mercado" comes from the database, so five remain.
    EXPECT_EQ(SceneNameCheck::Check(scenes, nullptr).size(), 5u) << "the scenes are checked without a database";
}

}  // namespace
}  // namespace cid::test
