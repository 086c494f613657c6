// A new game from the title screen, played by the demo script as a player's taps: the
// game of before is forgotten, the character creation opens, the typed name and the
// girl are kept, and the city opens with the welcome quest at its start.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

const std::filesystem::path kContent = CID_CONTENT_DIR;

bool Holds(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

TEST(NewGameFlow, TheTitleLeadsThroughTheCharacterCreationToTheCity) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(kContent));
    ASSERT_TRUE(game.Input(kContent / "demo" / "new-game.input"));
    ASSERT_TRUE(game.Enter("Title"));
    PlayerManagerScript::ChangeMoneyStatic(30);
    CollectsPersist::Collect(3);
    game.PlayTo(50);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0) << "\"Novo jogo\" starts clean";
    EXPECT_TRUE(CollectsPersist::getItens.empty());
    const std::string creation = game.Dump();
    EXPECT_TRUE(Holds(creation, R"("scene": "CharacterCreation")")) << creation;
    EXPECT_TRUE(Holds(creation, R"("name": "Player",)")) << creation;
    EXPECT_TRUE(Holds(creation, R"("gender": "male",)")) << creation;

    game.PlayTo(130);
    const std::string dump = game.Dump();
    EXPECT_TRUE(Holds(dump, R"("name": "Ana",)")) << dump;
    EXPECT_TRUE(Holds(dump, R"("gender": "female",)")) << dump;
    EXPECT_TRUE(Holds(dump, R"("scene": "City")")) << dump;
    EXPECT_TRUE(Holds(dump, R"("Boas vindas ": {"state": "active", "entries": ["active")")) << dump;
    EXPECT_TRUE(game.Problems().empty()) << dump;
}

}  // namespace
}  // namespace cid::test
