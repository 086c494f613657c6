// The character-creation screen, driven through its buttons' bindings.

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerSelectionScript.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace cid::test {
namespace {

constexpr const char* kScreen = R"(scene: Criação
objects:
  - name: Menino
    components:
      - type: Button
        onClick:
          - {target: Seleção, method: changeSex, argument: true}
  - name: Menina
    components:
      - type: Button
        onClick:
          - {target: Seleção, method: changeSex, argument: false}
  - name: Nome
    components:
      - type: InputField
  - name: Confirmar
    components:
      - type: Button
        onClick:
          - {target: Seleção, method: changeName}
  - name: Seleção
    components:
      - type: PlayerSelectionScript
        characterName: Nome
)";

class PlayerSelectionTest : public testing::Test {
protected:
    void SetUp() override {
        const SceneDesc* scene = library.LoadSceneFromString(kScreen, "criacao.yaml");
        ASSERT_NE(scene, nullptr);
        ObjectBuilder::BuildScene(world, *scene);
    }
    void Click(const char* button) { world.Find(button)->GetComponent<Button>()->Click(); }
    void Type(const char* name) { world.Find("Nome")->GetComponent<InputField>()->SetText(name); }

    ContentLibrary library;
    World world;
};

TEST_F(PlayerSelectionTest, TheGenderButtonsSetTheGender) {
    Click("Menina");
    EXPECT_FALSE(PlayerManagerScript::isMale);
    Click("Menino");
    EXPECT_TRUE(PlayerManagerScript::isMale);
}

TEST_F(PlayerSelectionTest, ConfirmingTakesTheTypedNameUnlessItIsOnlySpaces) {
    struct Step {
        const char* typed;
        const char* name;
    };
    for (const Step& s : {Step{"   ", "Player"}, Step{"", "Player"}, Step{" Ana ", " Ana "}, Step{"  ", " Ana "}}) {
        Type(s.typed);
        Click("Confirmar");
        EXPECT_EQ(PlayerManagerScript::GetName(), s.name) << '"' << s.typed << '"';
    }
}

}  // namespace
}  // namespace cid::test
