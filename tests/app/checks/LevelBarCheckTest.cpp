// Every level bar of the build holds one number of steps, so a level costs the same
// experience in every scene.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/LevelBarCheck.h"

namespace cid::test {
namespace {

TEST(LevelBarCheck, EveryLevelBarHasTheMaximumOfTheFirst) {
    StoryFixture game;
    game.File("canvas.yaml", R"(template: Canvas
components:
  - {type: UIPlayerValues, playerLevelProgress: [Canvas/Barra]}
children:
  - name: Barra
    components:
      - {type: Slider, maxValue: 10}
)");
    // The first bar of the build sets the maximum; the second bar of its display too
    // is held to it.
    game.File("casa.yaml", R"(scene: Casa
objects:
  - name: Tela
    components:
      - {type: UIPlayerValues, playerLevelProgress: [Barra, Barra Pequena]}
  - name: Barra
    components:
      - {type: Slider, maxValue: 10}
  - name: Barra Pequena
    components:
      - {type: Slider, maxValue: 12}
)");
    // The street's copy holds as many steps; the square's copy changes them where it
    // places the canvas; the school's bar keeps the slider's own maximum, one step.
    game.File("rua.yaml", R"(scene: Rua
objects:
  - {instance: Canvas, name: Canvas}
)");
    game.File("praca.yaml", R"(scene: Praça
objects:
  - name: Fonte
  - instance: Canvas
    children:
      - {path: Barra, set: {Slider: {maxValue: 20.5}}}
)");
    game.File("escola.yaml", R"(scene: Escola
objects:
  - name: Tela
    components:
      - {type: UIPlayerValues, playerLevelProgress: [Barra]}
  - name: Barra
    components:
      - {type: Slider}
)");
    game.Build({"Casa", "Rua", "Praça", "Escola"});
    const std::string held = " (casa.yaml:8) holds 10: a level would take more experience in one scene than in "
                             "another, so every level bar needs one maximum";
    EXPECT_EQ(StoryFixture::Texts(LevelBarCheck::Check(game.Scenes())),
              (std::vector<std::string>{
                  "casa.yaml:11: level bar \"Barra Pequena\" of scene \"Casa\" holds 12 steps, but \"Barra\" of "
                  "scene \"Casa\"" + held,
                  "praca.yaml:4: level bar \"Barra\" of scene \"Praça\" holds 20 steps, but \"Barra\" of scene "
                  "\"Casa\"" + held,
                  "escola.yaml:8: level bar \"Barra\" of scene \"Escola\" holds 1 steps, but \"Barra\" of scene "
                  "\"Casa\"" + held,
              }));
}

}  // namespace
}  // namespace cid::test
