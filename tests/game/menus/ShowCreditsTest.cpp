// The credits panel opened by dialogue content, and the quest tracker hidden on the
// screens before the game.

#include <gtest/gtest.h>

#include "game/menus/ShowCredits.h"
#include "platform/core/GameObject.h"
#include "platform/dialogue/Dialogue.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Checks the wait before the close button appears by calling DisplayCredits directly and letting
// the harness run game time. Two ShowCredits components share the scene: the one on Canvas opens a
// panel that holds a button, the one on Sem Botão opens an object that has none. Both targets
// start inactive, so a target that shows was opened by the call.
constexpr const char* kCredits = R"(scene: Créditos
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Canvas
    components:
      - type: RectTransform
      - type: Canvas
      - {type: ShowCredits, credits: Canvas/Painel}
    children:
      - name: Painel
        active: false
        components:
          - type: RectTransform
        children:
          - name: Fechar
            components:
              - type: RectTransform
              - type: Image
              - type: Button
  - name: Vazio
    active: false
    components:
      - type: RectTransform
  - name: Sem Botão
    components:
      - {type: ShowCredits, credits: Vazio}
)";

class Credits : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(Scene(kCredits));
        Frames(1);
    }
    bool Shown(const char* name) {
        GameObject* o = world().Find(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(Credits, TheCloseButtonComesFortySecondsAfterTheCreditsOpen) {
    Get<ShowCredits>("Canvas")->DisplayCredits();
    EXPECT_TRUE(Shown("Painel"));
    // Fechar is not inactive in the scene text, so with its panel open only the script keeps it
    // hidden.
    EXPECT_FALSE(Shown("Fechar"));
    Seconds(39.9);
    EXPECT_FALSE(Shown("Fechar"));
    // 39.9 + 0.2 = 40.1 s, just past the wait.
    Seconds(0.2);
    EXPECT_TRUE(Shown("Fechar"));
}

TEST_F(Credits, APanelWithoutAButtonOpensAndSaysSo) {
    Get<ShowCredits>("Sem Botão")->DisplayCredits();
    EXPECT_TRUE(Shown("Vazio"));
    EXPECT_TRUE(Logged("has no button to close it"));
    // Plays past the forty seconds, where a wait with no button to show would do its harm.
    Seconds(41);
}

}  // namespace
}  // namespace cid::test
