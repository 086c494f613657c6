// The high-contrast colours: plain panels black or white, buttons yellow, each text in
// the colour that stands out from the nearest solid background under it, pictures and
// faint overlays as they were.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/HighContrast.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

TEST(HighContrast, PanelsButtonsAndTextsStandOutFromEachOther) {
    GameHarness game;
    // The nesting matters: Rótulo sits in a button that itself sits in the dark panel, so it has
    // two solid backgrounds above it and the result shows which one decides.
    ASSERT_TRUE(game.Scene(R"(scene: Contraste
objects:
  - name: Tela
    components: [{type: RectTransform}, {type: Canvas}]
    children:
      - name: Painel Escuro
        components: [{type: RectTransform}, {type: Image, color: [0.1, 0.12, 0.18, 0.95]}]
        children:
          - name: Texto Dourado
            components: [{type: RectTransform}, {type: Text, color: [1, 0.85, 0.3]}]
          - name: Botão
            components: [{type: RectTransform}, {type: Image, color: [0.2, 0.45, 0.8]}, {type: Button}]
            children:
              - name: Rótulo
                components: [{type: RectTransform}, {type: Text, color: [1, 1, 1]}]
      - name: Caixa Clara
        components: [{type: RectTransform}, {type: Image, color: "#FFF8E1"}]
        children:
          - name: Título Verde
            components: [{type: RectTransform}, {type: Text, color: "#2E7D32"}]
      - name: Anel Fraco
        components: [{type: RectTransform}, {type: Image, color: [1, 1, 1, 0.2]}]
      - name: Figura
        components: [{type: RectTransform}, {type: Image, sprite: Moeda, color: [0.9, 0.7, 0.1]}]
)"));
    // Generic over the pointer type, so it takes an Image or a Text, and passes the graphic's own
    // colour as the one to adjust.
    const auto adjusted = [](const auto* graphic) { return HighContrast::Adjust(*graphic, graphic->color.rgba()); };
    const glm::vec4 black{0, 0, 0, 1}, white{1, 1, 1, 1};
    // The panel's alpha is 0.95 and the result's is 1, so a slightly see-through panel still
    // counts as solid and comes out opaque.
    EXPECT_EQ(adjusted(game.Get<Image>("Painel Escuro")), black);
    // The text's background is the panel that has just turned black, so gold becomes white.
    EXPECT_EQ(adjusted(game.Get<Text>("Texto Dourado")), white);
    EXPECT_EQ(adjusted(game.Get<Image>("Botão")), HighContrast::kButton);
    EXPECT_EQ(adjusted(game.Get<Text>("Rótulo")), black) << "dark on the yellow button";
    EXPECT_EQ(adjusted(game.Get<Image>("Caixa Clara")), white);
    EXPECT_EQ(adjusted(game.Get<Text>("Título Verde")), black);
    // At alpha 0.2 the image keeps both its colour and its alpha, unlike the panel at 0.95.
    EXPECT_EQ(adjusted(game.Get<Image>("Anel Fraco")), (glm::vec4{1, 1, 1, 0.2f})) << "faint stays faint";
    // Opaque like Caixa Clara, but it has a sprite, and its colour comes back untouched.
    const Image* picture = game.Get<Image>("Figura");
    EXPECT_EQ(HighContrast::Adjust(*picture, picture->color.rgba()), picture->color.rgba());
}

}  // namespace
}  // namespace cid::test
