// The remedy run and the fruit collector played from the Minigames scene with the
// scripts of content/demo/, as the headless runner plays them: a first play through its
// door and its way back, which leads to the story's scene (the hospital, the city), then
// a replay from the Minigames scene's menu. The dumps show the counters, the panels, the
// quest entries, the unlock list and the player's totals at each stage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

const std::filesystem::path kContent = CID_CONTENT_DIR;
const std::filesystem::path kDemo = kContent / "demo";

// One play of the Minigames scene with a script, dumped as --dump writes it.
class HubPlay {
public:
    explicit HubPlay(const std::string& script) {
        EXPECT_TRUE(game_.LoadContent(kContent));
        // A first play of the fruit collector leads to the city: a bare stand-in while
        // the content has none.
        if (game_.world().Get<SceneManager>().GetBuildIndex("City") < 0) {
            EXPECT_TRUE(game_.AddScene("scene: City\nobjects: []\n"));
        }
        EXPECT_TRUE(game_.Input(kDemo / script));
        EXPECT_TRUE(game_.Enter("Minigames"));
    }
    std::string DumpAt(int frame) {
        game_.PlayTo(static_cast<std::uint64_t>(frame));
        return game_.Dump();
    }
    // Back in the Minigames scene, as the walk from the story's scene to the city's menu
    // would bring the player, before the script taps the menu.
    void BackToTheMenu() { EXPECT_TRUE(game_.Enter("Minigames")); }

private:
    GameHarness game_;
};

// The frames of the script's "click Voltar" lines: each play's way back.
std::vector<int> WaysBack(const std::string& script) {
    std::ifstream in(kDemo / script);
    std::vector<int> frames;
    std::string line;
    while (std::getline(in, line))
        if (line.find("click Voltar") != std::string::npos) frames.push_back(std::stoi(line));
    return frames;
}

bool Has(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

// The dump's line of the object called `name`.
std::string ObjectLine(const std::string& dump, const std::string& name) {
    const std::size_t at = dump.find(fmt::format(R"({{"name": "{}",)", name));
    if (at == std::string::npos) return {};
    return dump.substr(at, dump.find('\n', at) - at);
}

#define EXPECT_SHOWS(dump, text) EXPECT_TRUE(Has(dump, text)) << "no " << (text)

constexpr const char* kSalvaVidasBefore =
    R"("Salva Vidas": {"state": "active", "entries": ["success", "success", "success", "success", "active", "unassigned", "unassigned"]})";
constexpr const char* kSalvaVidasAfter =
    R"("Salva Vidas": {"state": "active", "entries": ["success", "success", "success", "success", "success", "active", "unassigned"]})";
constexpr const char* kEscolaBefore =
    R"("Primeiro dia de aula": {"state": "active", "entries": ["success", "success", "success", "active", "unassigned", "unassigned"]})";
constexpr const char* kEscolaAfter =
    R"("Primeiro dia de aula": {"state": "active", "entries": ["success", "success", "success", "success", "active", "unassigned"]})";

TEST(MinigameDemo, TheRemedyRunIsWonWritesTheQuestOnLeavingAndAReplayPaysOnce) {
    const std::vector<int> back = WaysBack("remedy-run-win.input");
    ASSERT_EQ(back.size(), 2u);
    HubPlay play("remedy-run-win.input");

    const std::string won = play.DumpAt(back[0] - 5);
    EXPECT_SHOWS(won, R"("scene": "RemedyRun")");
    EXPECT_SHOWS(won, R"("Text.text": "70/70")");
    EXPECT_SHOWS(won, R"("RemedyRunManager.victoryCondition": true)");
    EXPECT_SHOWS(won, R"("RemedyRunManager.replay": false)");
    EXPECT_SHOWS(won, R"("name": "Vitória", "tag": "Untagged", "active": true)");
    EXPECT_SHOWS(won, kSalvaVidasBefore);  // written only when the player leaves
    EXPECT_SHOWS(won, R"("unlocked": [false, false, false, false, false])");
    EXPECT_SHOWS(won, R"("money": 0)");

    const std::string left = play.DumpAt(back[0] + 5);
    EXPECT_SHOWS(left, R"("scene": "Hospital")");
    EXPECT_SHOWS(left, kSalvaVidasAfter);
    EXPECT_SHOWS(left, R"("unlocked": [false, false, true, false, false])");
    EXPECT_SHOWS(left, "Salva Vidas\\n- Leve os remédios para a Enfermeira Joana");
    play.BackToTheMenu();
    const std::string menu = play.DumpAt(back[0] + 15);
    EXPECT_SHOWS(ObjectLine(menu, "Jogo 2"), R"("Button.interactable": true)");
    EXPECT_SHOWS(ObjectLine(menu, "Jogo 4"), R"("Button.interactable": false)");

    const std::string replayed = play.DumpAt(back[1] - 5);
    EXPECT_SHOWS(replayed, R"("RemedyRunManager.replay": true)");
    EXPECT_SHOWS(replayed, R"("RemedyRunManager.time": 126)");
    EXPECT_SHOWS(replayed, R"("Text.text": "70/70")");
    EXPECT_SHOWS(replayed, R"("money": 15)");
    EXPECT_SHOWS(replayed, R"("score": 15)");

    const std::string end = play.DumpAt(back[1] + 20);
    EXPECT_SHOWS(end, R"("scene": "Minigames")");
    EXPECT_SHOWS(end, kSalvaVidasAfter);  // the replay leaves the quest alone
    EXPECT_SHOWS(end, R"("money": 15)");
    EXPECT_SHOWS(end, R"("Text.text": "15")");
}

TEST(MinigameDemo, TheRemedyRunIsLostAndChangesNothing) {
    const int back = WaysBack("remedy-run-lose.input").at(0);
    HubPlay play("remedy-run-lose.input");
    const std::string lost = play.DumpAt(back - 5);
    EXPECT_SHOWS(lost, R"("RemedyRunManager.lost": true)");
    EXPECT_SHOWS(lost, R"("name": "Derrota", "tag": "Untagged", "active": true)");
    const std::string end = play.DumpAt(back + 20);
    EXPECT_SHOWS(end, R"("scene": "Hospital")");
    EXPECT_SHOWS(end, kSalvaVidasBefore);
    EXPECT_SHOWS(end, R"("unlocked": [false, false, false, false, false])");
    EXPECT_SHOWS(end, R"("money": 0)");
    play.BackToTheMenu();
    EXPECT_SHOWS(ObjectLine(play.DumpAt(back + 25), "Jogo 2"), R"("Button.interactable": false)");
}

TEST(MinigameDemo, TheFruitCollectorIsWonWritesTheQuestAtTheWinAndAReplayPaysOnce) {
    const std::vector<int> back = WaysBack("fruit-collector-win.input");
    ASSERT_EQ(back.size(), 2u);
    HubPlay play("fruit-collector-win.input");

    const std::string won = play.DumpAt(back[0] - 5);
    EXPECT_SHOWS(won, R"("scene": "FruitCollector")");
    EXPECT_SHOWS(won, R"("FruitCollectorManager.victory": true)");
    EXPECT_SHOWS(won, R"("name": "Vitória", "tag": "Untagged", "active": true)");
    EXPECT_SHOWS(won, kEscolaAfter);  // written at the win itself
    EXPECT_SHOWS(won, R"("unlocked": [false, false, false, false, true])");
    EXPECT_SHOWS(won, R"("Text.text": "20 / 20")");
    EXPECT_SHOWS(won, R"("money": 0)");

    const std::string left = play.DumpAt(back[0] + 5);
    EXPECT_SHOWS(left, R"("scene": "City")");
    EXPECT_SHOWS(left, "Primeiro dia de aula\\n- Mostre as frutas para a Professora Lia");

    play.BackToTheMenu();
    const std::string replayed = play.DumpAt(back[1] - 5);
    EXPECT_SHOWS(replayed, R"("FruitCollectorManager.replay": true)");
    EXPECT_SHOWS(replayed, R"("FruitCollectorManager.victory": true)");
    EXPECT_SHOWS(replayed, R"("Text.text": "40 / 40")");
    EXPECT_SHOWS(replayed, R"("money": 15)");
    EXPECT_SHOWS(replayed, R"("score": 15)");

    const std::string end = play.DumpAt(back[1] + 20);
    EXPECT_SHOWS(end, R"("scene": "Minigames")");
    EXPECT_SHOWS(end, kEscolaAfter);
    EXPECT_SHOWS(end, R"("money": 15)");
}

TEST(MinigameDemo, TheFruitCollectorIsLostAndChangesNothing) {
    const int back = WaysBack("fruit-collector-lose.input").at(0);
    HubPlay play("fruit-collector-lose.input");
    const std::string lost = play.DumpAt(back - 5);
    EXPECT_SHOWS(lost, R"("FruitCollectorManager.lose": true)");
    EXPECT_SHOWS(lost, R"("FruitCollectorManager.lostCount": 1)");
    EXPECT_SHOWS(lost, R"("Text.text": "Penalidade: 1)");
    const std::string end = play.DumpAt(back + 20);
    EXPECT_SHOWS(end, R"("scene": "City")");
    EXPECT_SHOWS(end, kEscolaBefore);
    EXPECT_SHOWS(end, R"("unlocked": [false, false, false, false, false])");
}

}  // namespace
}  // namespace cid::test
