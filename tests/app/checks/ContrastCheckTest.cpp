// Every text of the build reads against the panel under it.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/ContrastCheck.h"

namespace cid::test {
namespace {

// Checks the contrast formula at its two ends, then one screen whose texts sit on solid,
// see-through, pictured and absent panels, with the faults expected in scene order. A text is
// measured against the nearest panel above it in the object tree, and a ratio below 4.5 is
// reported at the line of the text, or of the instance when a template brought it in.
TEST(ContrastCheck, TextsBelowTheRatioOfTheirPanelAreReported) {
    EXPECT_NEAR(ContrastCheck::Ratio({0, 0, 0}, {1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastCheck::Ratio({1, 1, 1}, {1, 1, 1}), 1.0, 1e-9);

    StoryFixture game;
    game.File("botao.yaml", R"(template: Botão Claro
components:
  - {type: Image, color: "#66BB6A"}
children:
  - name: Rótulo
    components:
      - {type: Text, text: Ok}
)");
    // Several texts are here to stay silent. Bom is white on dark green, about 5.1:1. Escrito is
    // dark on the white Cartão, which hides the glass further up. Legenda would be white on white,
    // but its panel shows a sprite and is not judged by colour. Solto has no panel at all.
    game.File("tela.yaml", R"(scene: Tela
objects:
  - name: Canvas
    components:
      - type: Canvas
    children:
      - name: Escuro
        components:
          - {type: Image, color: "#2E7D32"}
        children:
          - name: Bom
            components:
              - {type: Text, text: Continuar}
      - name: Claro
        components:
          - {type: Image, color: "#43A047"}
        children:
          - name: Fraco
            components:
              - {type: Text, text: Voltar}
      - name: Vidro
        components:
          - {type: Image, color: [0.1, 0.1, 0.1, 0.5]}
        children:
          - name: Sobre o vidro
            components:
              - {type: Text, text: Pontos}
          - name: Cartão
            components:
              - {type: Image, color: "#FFFFFF"}
            children:
              - name: Escrito
                components:
                  - {type: Text, text: Nome, color: "#263238"}
      - name: Foto
        components:
          - {type: Image, sprite: Minimap, color: "#FFFFFF"}
        children:
          - name: Legenda
            components:
              - {type: Text, text: Mapa}
      - name: Solto
        components:
          - {type: Text, text: Livre}
      - instance: Botão Claro
)");
    game.Build({"Tela"});
    const std::string tail = ": a child may not make it out; darken or lighten the text or the panel";
    // Vidro is half opaque: its 0.1 grey becomes 0.5 * 0.1 + 0.5 * 1 = 0.55 over white and 0.05
    // over black. White text reads at about 3.4:1 on the first and 19:1 on the second, and the
    // lower one is reported.
    EXPECT_EQ(StoryFixture::Texts(ContrastCheck::Check(game.Scenes())),
              (std::vector<std::string>{
                  "tela.yaml:20: text \"Fraco\" reads at 3.3:1 against \"Claro\" under it, below 4.5:1" + tail,
                  "tela.yaml:27: text \"Sobre o vidro\" reads at 3.4:1 against \"Vidro\" under it, below 4.5:1" +
                      tail + " (a see-through panel is judged over white and over black)",
                  "tela.yaml:45: text \"Rótulo\" reads at 2.4:1 against \"Botão Claro\" under it, below 4.5:1" +
                      tail,
              }));
}

}  // namespace
}  // namespace cid::test
