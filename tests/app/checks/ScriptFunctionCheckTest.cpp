// A script function that dialogue content calls in a scene is registered there by one of
// the scene's behaviours; a conversation runs in the scenes whose starters name it.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/ScriptFunctionCheck.h"

namespace cid::test {
namespace {

TEST(ScriptFunctionCheck, AConversationsCallsNeedTheirBehavioursInEverySceneThatStartsIt) {
    StoryFixture game;
    // The house awards but changes scene from an object that is not the scene's manager;
    // the street changes scene but has nobody to award.
    game.File("casa.yaml", R"yaml(scene: Casa
objects:
  - name: Stats
    components:
      - {type: DialogUpdatePlayerStats}
  - name: Porta
    components:
      - {type: ChangeSceneScript}
  - name: Tia
    components:
      - {type: ConversationStarter, conversation: Tia}
  - name: Cama
    components:
      - {type: ScriptedActionComponent, luaScript: "addXp(2) DefineVector(1, 0, 2)"}
)yaml");
    game.File("rua.yaml", R"(scene: Rua
objects:
  - name: Game Manager
    tag: GameManager
    components:
      - {type: ChangeSceneScript}
      - {type: QuestManager}
  - name: Tia
    components:
      - {type: ConversationStarter, conversation: Tia}
)");
    game.Build({"Casa", "Rua"});
    game.Database(R"(actors: { Player: , Tia: }
conversations:
  - id: 1
    title: Tia
    nodes:
      - id: 0
        speaker: Tia
        text: Olá!
        script: addPoints(5)
        links: [1]
      - id: 1
        speaker: Tia
        text: Vamos para a rua.
        script: |
          addPoints(1)
          SetName("Rua")
          ChangeScene()
  - id: 2
    title: Fim
    nodes:
      - {id: 0, speaker: Tia, text: Fim!, script: DisplayCredits()}
)");
    EXPECT_EQ(
        StoryFixture::Texts(ScriptFunctionCheck::Check(game.Scenes(), game.db())),
        (std::vector<std::string>{
            "casa.yaml:14: warning: ScriptedActionComponent.luaScript calls DefineVector, which nothing registers "
            "in scene \"Casa\" (NPCMovement does; the game goes on without it)",
            "database.yaml:16: conversation 'Tia' calls SetName, which nothing registers in scene \"Casa\" ("
            "ChangeSceneScript on the object tagged \"GameManager\" does)",
            "database.yaml:17: conversation 'Tia' calls ChangeScene, which nothing registers in scene \"Casa\" ("
            "ChangeSceneScript on the object tagged \"GameManager\" does)",
            // Once per function, at its first call; "Fim" runs in no scene.
            "database.yaml:9: conversation 'Tia' calls addPoints, which nothing registers in scene \"Rua\" ("
            "DialogUpdatePlayerStats does)",
        }));
}

}  // namespace
}  // namespace cid::test
