// A conversation starter names a conversation of the database, or the person it sits on
// stays silent.

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/ConversationCheck.h"

namespace cid::test {
namespace {

// Places starters with right, misspelt, differently cased and absent conversation names in two
// scenes, and expects a report for each name the database does not hold. Titles must match
// exactly, and a near match only adds a hint to the message. The avatar is reached through the
// spawners of both scenes, so the check has to follow template references and still tell its fault
// once.
TEST(ConversationCheck, EveryStarterNamesAConversationOfTheDatabase) {
    StoryFixture game;
    game.File("avatar.yaml", R"(template: Avatar
tag: Player
components:
  - {type: ConversationStarter, conversation: Sozinho}
)");
    game.File("praca.yaml", R"(scene: Praça
objects:
  - name: Dona Rosa
    components:
      - {type: ConversationStarter, conversation: Vizinha Dona Rosa}
  - name: Seu Zé
    components:
      - {type: ConversationStarter, conversation: Seu Ze}
  - name: Tia
    components:
      - {type: ConversationStarter, conversation: tia mei}
  - name: Player Spawner
    components:
      - {type: PlayerSpawnerScript, playerMale: Avatar, playerFemale: Avatar}
)");
    // A starter without a conversation names nothing, so Ninguém is not reported and this scene
    // adds no line of its own.
    game.File("rua.yaml", R"(scene: Rua
objects:
  - name: Ninguém
    components:
      - {type: ConversationStarter}
  - name: Player Spawner
    components:
      - {type: PlayerSpawnerScript, playerMale: Avatar, playerFemale: Avatar}
)");
    game.Build({"Praça", "Rua"});
    // 'tia mei' differs from "Tia Mei " only in case and the trailing space, so the message offers
    // that title. 'Seu Ze' lacks the accent of "Seu Zé", which is a different letter, and gets no
    // hint.
    game.Database(R"(actors: { Player: , Rosa: }
conversations:
  - {id: 1, title: Vizinha Dona Rosa, nodes: [{id: 0, speaker: Rosa, text: Oi}]}
  - {id: 2, title: "Tia Mei ", nodes: [{id: 0, speaker: Rosa, text: Oi}]}
  - {id: 3, title: Seu Zé, nodes: [{id: 0, speaker: Rosa, text: Oi}]}
)");
    const std::string db = ", which is not a conversation of database.yaml";
    EXPECT_EQ(StoryFixture::Texts(ConversationCheck::Check(game.Scenes(), game.db())),
              (std::vector<std::string>{
                  "praca.yaml:8: ConversationStarter.conversation names 'Seu Ze'" + db,
                  "praca.yaml:11: ConversationStarter.conversation names 'tia mei'" + db + " (it has 'Tia Mei ')",
                  // The avatar both spawners make is told once, in its own file.
                  "avatar.yaml:4: ConversationStarter.conversation names 'Sozinho'" + db,
              }));
}

}  // namespace
}  // namespace cid::test
