// A coin's number is the game's memory of it being taken: two coins the game remembers
// or removes by one number are one coin.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/CoinNumberCheck.h"

namespace cid::test {
namespace {

TEST(CoinNumberCheck, ACoinNumberTheGameRemembersIsUsedOnce) {
    StoryFixture game;
    game.File("moeda.yaml", R"(template: Moeda
components:
  - {type: DestroyOnTrigger, moneyValue: 1}
)");
    // A scene with an avatar spawner removes the taken coins when it places the avatar.
    game.File("rua.yaml", R"(scene: Rua
objects:
  - {name: Spawner, components: [{type: PlayerSpawnerScript}]}
  - {instance: Moeda, name: Moeda (1)}
  - {instance: Moeda, name: Moeda (2)}
  - {name: Moeda (07)}
  - {instance: Moeda, name: Lixo 7}
  - {name: Moeda (9)}
)");
    game.File("praca.yaml", R"(scene: Praça
objects:
  - {instance: Moeda, name: Moeda (2)}
  - {name: Moeda (1)}
  - {instance: Moeda, name: Moeda}
)");
    // A maze's coins are neither remembered nor removed: their numbers are free.
    game.File("labirinto.yaml", R"(scene: Labirinto
objects:
  - {name: Moeda (9), components: [{type: MazeCollectObject}]}
  - {name: Moeda (1), components: [{type: MazeCollectObject}]}
)");
    game.Build({"Rua", "Praça", "Labirinto"});
    const std::string vanish =
        ": the game remembers a taken coin by its number, so taking one of them makes the other vanish";
    EXPECT_EQ(StoryFixture::Texts(CoinNumberCheck::Check(game.Scenes())),
              (std::vector<std::string>{
                  "praca.yaml:5: warning: \"Moeda\" is taken like a coin, but its name has no number for the game "
                  "to remember it by: it comes back, to be taken again, on every visit",
                  "praca.yaml:3: coin number 2 of \"Moeda (2)\" is also the number of \"Moeda (2)\" in scene \"Rua\" "
                  "(rua.yaml:5)" + vanish,
                  "rua.yaml:7: coin number 7 of \"Lixo 7\" is also the number of \"Moeda (07)\" in scene \"Rua\" "
                  "(rua.yaml:6)" + vanish,
              }));
}

}  // namespace
}  // namespace cid::test
