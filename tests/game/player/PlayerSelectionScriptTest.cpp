// The character-creation screen, driven through its buttons' bindings.

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerSelectionScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The gender buttons pass a fixed argument, while the confirm button passes none: changeName then
// takes its text from the input field that characterName refers to.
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

class PlayerSelectionTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override { ASSERT_TRUE(Build(kScreen)); }
    // Goes through the button's onClick binding, so a wrong target or method name in the scene
    // text fails the test too.
    void Click(const char* button) { Get<Button>(button)->Click(); }
    void Type(const char* name) { Get<InputField>("Nome")->SetText(name); }
};

TEST_F(PlayerSelectionTest, TheGenderButtonsSetTheGender) {
    // The gender starts as male, so the girl's button is clicked first: clicking the other one
    // first would prove nothing.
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
    // The steps share one screen and one stored name. Blank input first keeps the default
    // "Player", then " Ana " is stored with its spaces, and the last blank input must keep " Ana
    // ".
    for (const Step& s : {Step{"   ", "Player"}, Step{"", "Player"}, Step{" Ana ", " Ana "}, Step{"  ", " Ana "}}) {
        Type(s.typed);
        Click("Confirmar");
        EXPECT_EQ(PlayerManagerScript::GetName(), s.name) << '"' << s.typed << '"';
    }
}

}  // namespace
}  // namespace cid::test
