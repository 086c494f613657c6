// The "state" section of a dump: what the game holds, part by part, in an order that
// does not change, so two dumps diff line by line.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerPositionPersist.h"
#include "game/savefile/SaveDataFile.h"
#include "game/scenes/MinigamesManager.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/scene/WorldDump.h"
#include "platform/xml/XMLOp.h"
#include "support/GameHarness.h"
#include "support/JsonCheck.h"

namespace cid::test {
namespace {

const std::filesystem::path kContent = CID_CONTENT_DIR;

// The part names of the state section, in the order the dump gives them.
std::vector<std::string> Parts(const std::string& dump) {
    // Cuts the dump before its object list, whose keys could otherwise be taken for parts. If that
    // key is absent, find gives npos and the whole dump is searched.
    const std::string state = dump.substr(0, dump.find("\n  \"objects\""));
    std::vector<std::string> names;
    // Exactly four spaces before the quote selects keys at the depth of the parts and skips the
    // deeper ones. The pattern ends at the opening brace, so an empty part such as "saves": {} is
    // found too.
    const std::regex part(R"re(\n    "([^"]+)": \{)re");
    for (auto it = std::sregex_iterator(state.begin(), state.end(), part); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

TEST(GameStateDump, TheDemoEndsWithItsStatisticsCoinsVariablesSoundsAndTheAvatarsAnimator) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(kContent));
    ASSERT_TRUE(game.Input(kContent / "demo" / "playground.input"));
    ASSERT_TRUE(game.Enter("Playground"));
    game.PlayTo(600);
    const std::string dump = game.Dump();
    std::string error;
    ASSERT_TRUE(IsValidJson(dump, error)) << error;

    // The whole list is compared, so a part that is added, dropped or moved fails here. The order
    // is alphabetical.
    EXPECT_EQ(Parts(dump), (std::vector<std::string>{"avatar", "coins", "minigames", "player", "positions", "quests",
                                                     "saves", "skins", "sounds", "triggers", "variables",
                                                     "videos"}));
    // Fragments are matched as exact text, indentation included. The totals follow from the demo:
    // three coins give 6 points, the bin 10 and the fourth coin 2, making 18. Money is 3 + 5 + 1 =
    // 9. Experience is 3 + 58 = 61, which wraps a bar of 60 to 1, and the last coin makes it 2.
    for (const char* line : {
             R"("player": {
      "name": "Player",
      "gender": "male",
      "score": 18,
      "money": 9,
      "level": 2,
      "experience": 2
    })",
             R"("collected": [1, 2, 3, 4])",
             R"("animatorParameters": {"Speed_f": 0, "Static_b": true, "Run_b": false})",
             R"("positions": {})",
             R"("Boas vindas ": {"state": "active", "entries": ["active", "unassigned",)",
             R"("Levelup": {"play": 1, "oneShot": 0})",
             R"("Click": {"play": 0, "oneShot": 3})",
             R"("Entulhos": 2,)",
             R"("Nome": "Player",)",
             R"("Pontos": 18,)",
             R"("Senhor_Almofadinhas": false,)",
             R"("saves": {})",
             R"("unlocked": null,)",
         })
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    // Compared with the harness's own count instead of a fixed number. The trailing comma keeps a
    // count of 5 from matching 50.
    EXPECT_NE(dump.find(R"("Coin": {"play": )" + std::to_string(game.Played("Coin")) + ","), std::string::npos)
        << "the counts are the sounds asked for since the start";
}

TEST(GameStateDump, ShowsTheNameGenderPlacesQuestsMinigamesAndEverySaveWrittenWithItsSlotAndContent) {
    GameHarness game;
    game.Database(R"(
variables:
  Nome: ""
  Caixa: 1.5
quests:
  - title: Reciclagem
    entries:
      - { description: Junte sucata }
      - { description: Leve ao ferro-velho }
)");
    ASSERT_TRUE(game.GameTemplates());
    // The scene's name matters: the position stored below is expected under "Casa".
    ASSERT_TRUE(game.Scene(R"(scene: Casa
objects:
  - instance: Dialogue Manager
)"));
    game.Frames();
    // The quotes in the name test escaping, since unescaped they would break the JSON.
    PlayerManagerScript::changeName("Ana \"Bia\"");
    PlayerManagerScript::isMale = false;
    // Once set, the list is dumped as booleans; in the demo, where it is not set, the same field
    // is null.
    MinigamesManager::unlockedMinigames = std::vector<bool>{false, true};
    PlayerPositionPersist::changeVectors({{1.5f, 0, -2}});
    // Entry numbers start at 1, so this marks the first entry, and the second stays unassigned.
    Dialogue::SetEntryState("Reciclagem", 1, QuestState::Success);
    Dialogue::SetQuestState("Reciclagem", QuestState::Active);
    SaveDataFile record;
    record.Name = "Ana";
    XMLOp::Serialize(record, SaveDataFile::FileName(2));
    // Changed between two writes to slot 2, so the expected content shows that the dump keeps the
    // latest save while counting both.
    record.Money = 7;
    XMLOp::Serialize(record, SaveDataFile::FileName(2));
    XMLOp::Serialize(SaveDataFile(), SaveDataFile::FileName(0));
    // Must come before the dump, so that the saves just requested are complete when it is taken.
    ASSERT_TRUE(XMLOp::WaitForWrites());

    const std::string dump = game.Dump();
    std::string error;
    ASSERT_TRUE(IsValidJson(dump, error)) << error;
    // The plain literals are wrapped in std::string because the two save lines are built at run
    // time, and a braced list in a range-for needs one element type.
    for (const std::string& line : {
             std::string(R"("name": "Ana \"Bia\"",)"),
             std::string(R"("gender": "female",)"),
             std::string(R"("Reciclagem": {"state": "active", "entries": ["success", "unassigned"]})"),
             std::string(R"("Caixa": 1.5,)"),
             std::string(R"("unlocked": [false, true],)"),
             std::string(R"("positions": {
      "Casa": [1.5, 0, -2]
    })"),
             R"("0": {"writes": 1, "content": )" + WorldDump::Quote(XMLOp::ToXml(SaveDataFile())) + "}",
             R"("2": {"writes": 2, "content": )" + WorldDump::Quote(XMLOp::ToXml(record)) + "}",
         })
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    // The closing brace is part of the match, so the name must be the sole member when the scene
    // has no avatar.
    EXPECT_NE(dump.find("\"avatar\": {\n      \"name\": null\n    }"), std::string::npos) << "no avatar, no animator";
}

}  // namespace
}  // namespace cid::test
