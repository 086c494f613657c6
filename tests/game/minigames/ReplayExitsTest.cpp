// The exits of a replayed minigame lead back to the scene the player came from, and
// keep their own target while no such scene is known.

#include <gtest/gtest.h>

#include "game/minigames/ReplayExits.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/core/World.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

TEST(ReplayExits, ExitsTargetThePreviousSceneOrKeepTheirOwn) {
    GameHarness game;
    World& world = game.world();
    std::vector<Handle<GameObject>> exits;
    for (const char* name : {"Sair", "Voltar"}) {
        GameObject& button = world.CreateObject(name);
        button.AddComponent<ChangeSceneScript>().name = "City";
        exits.emplace_back(button);
    }
    exits.emplace_back();  // an exit the scene lost
    exits.emplace_back(world.CreateObject("Sem saída"));

    ChangeSceneScript::previousScene.clear();
    ReturnExitsToPreviousScene(exits);
    EXPECT_EQ(exits[0]->GetComponent<ChangeSceneScript>()->name, "City");

    ChangeSceneScript::previousScene = "Praça";
    ReturnExitsToPreviousScene(exits);
    EXPECT_EQ(exits[0]->GetComponent<ChangeSceneScript>()->name, "Praça");
    EXPECT_EQ(exits[1]->GetComponent<ChangeSceneScript>()->name, "Praça");
}

}  // namespace
}  // namespace cid::test
