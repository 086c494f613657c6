// Every minigame has the pause and its settings, but no "Salvar jogo" (a minigame is not
// saved halfway); while the how-to panel shows, the pause button is under it and cannot
// start the game behind it.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

TEST(MinigamePause, EachMinigamePausesWithoutSavingAndOnlyOnceItsHowToIsClosed) {
    struct Case {
        const char* scene;
        const char* howTo;
    };
    for (const Case& c : {Case{"RemedyRun", "Tutorial"}, Case{"ReportMaze", "Tutorial"},
                          Case{"RescueMaze", "Como Jogar"}, Case{"FruitCollector", "Como Jogar"},
                          Case{"WaterBox", "Como Jogar"}}) {
        SCOPED_TRACE(c.scene);
        GameHarness game;
        ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
        ASSERT_TRUE(game.Enter(c.scene));
        game.Frames(2);
        World& world = game.world();
        UiModule& ui = *world.module<UiModule>();
        GameObject* pause = game.Find("Botão Pausa");
        ASSERT_NE(pause, nullptr);
        glm::vec2 at;
        const GameObject* reached = ui.TapReceiver(world, *pause, at);
        EXPECT_TRUE(reached == nullptr || reached->name() != "Botão Pausa") << "the how-to panel is over it";

        game.Find(c.howTo)->SetActive(false);
        game.Frames(1);
        const float running = world.time().timeScale;
        game.Tap("Botão Pausa");
        EXPECT_EQ(world.time().timeScale, 0);
        EXPECT_FALSE(game.Find("Pausa")->transform().Find("Salvar Jogo")->gameObject().activeSelf());
        game.Tap("Ajustes");
        EXPECT_NE(game.Find("Settings Window"), nullptr);
        game.Tap("Fechar");  // "Voltar": back to the pause
        ASSERT_NE(game.Find("Pausa"), nullptr);
        game.Tap("Continuar");
        EXPECT_EQ(world.time().timeScale, running);
    }
}

}  // namespace
}  // namespace cid::test
