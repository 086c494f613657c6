// The remedy run and the fruit collector played by the headless runner from the
// Minigames scene with the scripts of content/demo/: a first play through its door, the
// way back, and a replay from the menu. The dumps show the counters, the panels, the
// quest entries, the unlock list and the player's totals at each stage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"
#include "support/JsonCheck.h"

namespace cid::test {
namespace {

const std::filesystem::path kDemo = std::filesystem::path(CID_CONTENT_DIR) / "demo";

// The dump of the Minigames scene played with `script` up to `frame`.
std::string DumpAt(const std::string& script, int frame) {
    const ScratchDir home;
    const std::filesystem::path dump = home.Path() / "dump.json";
    const AppRun run = RunApp(home.Path(), fmt::format("--headless --scene Minigames --frames {} --input '{}' --dump '{}'",
                                                       frame, (kDemo / script).string(), dump.string()));
    EXPECT_EQ(run.status, 0) << run.out;
    std::string json = Slurp(dump), error;
    EXPECT_TRUE(IsValidJson(json, error)) << error;
    return json;
}

// The frames of the script's "click Voltar" lines: each play's way back to the menu.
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

    const std::string won = DumpAt("remedy-run-win.input", back[0] - 5);
    EXPECT_SHOWS(won, R"("scene": "RemedyRun")");
    EXPECT_SHOWS(won, R"("Text.text": "70/70")");
    EXPECT_SHOWS(won, R"("RemedyRunManager.victoryCondition": true)");
    EXPECT_SHOWS(won, R"("RemedyRunManager.replay": false)");
    EXPECT_SHOWS(won, R"("name": "Vitória", "tag": "Untagged", "active": true)");
    EXPECT_SHOWS(won, kSalvaVidasBefore);  // written only when the player leaves
    EXPECT_SHOWS(won, R"("unlocked": [false, false, false, false, false])");
    EXPECT_SHOWS(won, R"("money": 0)");

    const std::string left = DumpAt("remedy-run-win.input", back[0] + 20);
    EXPECT_SHOWS(left, R"("scene": "Minigames")");
    EXPECT_SHOWS(left, kSalvaVidasAfter);
    EXPECT_SHOWS(left, R"("unlocked": [false, false, true, false, false])");
    EXPECT_SHOWS(left, "Salva Vidas\\n- Leve os remédios para a Enfermeira Joana");
    EXPECT_SHOWS(ObjectLine(left, "Jogo 2"), R"("Button.interactable": true)");
    EXPECT_SHOWS(ObjectLine(left, "Jogo 4"), R"("Button.interactable": false)");

    const std::string replayed = DumpAt("remedy-run-win.input", back[1] - 5);
    EXPECT_SHOWS(replayed, R"("RemedyRunManager.replay": true)");
    EXPECT_SHOWS(replayed, R"("RemedyRunManager.time": 126)");
    EXPECT_SHOWS(replayed, R"("Text.text": "70/70")");
    EXPECT_SHOWS(replayed, R"("money": 15)");
    EXPECT_SHOWS(replayed, R"("score": 15)");

    const std::string end = DumpAt("remedy-run-win.input", back[1] + 20);
    EXPECT_SHOWS(end, R"("scene": "Minigames")");
    EXPECT_SHOWS(end, kSalvaVidasAfter);  // the replay leaves the quest alone
    EXPECT_SHOWS(end, R"("money": 15)");
    EXPECT_SHOWS(end, R"("Text.text": "15")");
}

TEST(MinigameDemo, TheRemedyRunIsLostAndChangesNothing) {
    const std::string lost = DumpAt("remedy-run-lose.input", WaysBack("remedy-run-lose.input").at(0) - 5);
    EXPECT_SHOWS(lost, R"("RemedyRunManager.lost": true)");
    EXPECT_SHOWS(lost, R"("name": "Derrota", "tag": "Untagged", "active": true)");
    const std::string end = DumpAt("remedy-run-lose.input", WaysBack("remedy-run-lose.input").at(0) + 20);
    EXPECT_SHOWS(end, R"("scene": "Minigames")");
    EXPECT_SHOWS(end, kSalvaVidasBefore);
    EXPECT_SHOWS(end, R"("unlocked": [false, false, false, false, false])");
    EXPECT_SHOWS(end, R"("money": 0)");
    EXPECT_SHOWS(ObjectLine(end, "Jogo 2"), R"("Button.interactable": false)");
}

TEST(MinigameDemo, TheFruitCollectorIsWonWritesTheQuestAtTheWinAndAReplayPaysOnce) {
    const std::vector<int> back = WaysBack("fruit-collector-win.input");
    ASSERT_EQ(back.size(), 2u);

    const std::string won = DumpAt("fruit-collector-win.input", back[0] - 5);
    EXPECT_SHOWS(won, R"("scene": "FruitCollector")");
    EXPECT_SHOWS(won, R"("FruitCollectorManager.victory": true)");
    EXPECT_SHOWS(won, R"("name": "Vitória", "tag": "Untagged", "active": true)");
    EXPECT_SHOWS(won, kEscolaAfter);  // written at the win itself
    EXPECT_SHOWS(won, R"("unlocked": [false, false, false, false, true])");
    EXPECT_SHOWS(won, R"("Text.text": "20 / 20")");
    EXPECT_SHOWS(won, R"("money": 0)");

    const std::string left = DumpAt("fruit-collector-win.input", back[0] + 20);
    EXPECT_SHOWS(left, R"("scene": "Minigames")");
    EXPECT_SHOWS(left, "Primeiro dia de aula\\n- Mostre as frutas para a Professora Lia");

    const std::string replayed = DumpAt("fruit-collector-win.input", back[1] - 5);
    EXPECT_SHOWS(replayed, R"("FruitCollectorManager.replay": true)");
    EXPECT_SHOWS(replayed, R"("FruitCollectorManager.victory": true)");
    EXPECT_SHOWS(replayed, R"("Text.text": "40 / 40")");
    EXPECT_SHOWS(replayed, R"("money": 15)");
    EXPECT_SHOWS(replayed, R"("score": 15)");

    const std::string end = DumpAt("fruit-collector-win.input", back[1] + 20);
    EXPECT_SHOWS(end, R"("scene": "Minigames")");
    EXPECT_SHOWS(end, kEscolaAfter);
    EXPECT_SHOWS(end, R"("money": 15)");
}

TEST(MinigameDemo, TheFruitCollectorIsLostAndChangesNothing) {
    const int back = WaysBack("fruit-collector-lose.input").at(0);
    const std::string lost = DumpAt("fruit-collector-lose.input", back - 5);
    EXPECT_SHOWS(lost, R"("FruitCollectorManager.lose": true)");
    EXPECT_SHOWS(lost, R"("FruitCollectorManager.lostCount": 1)");
    EXPECT_SHOWS(lost, R"("Text.text": "Penalidade: 1)");
    const std::string end = DumpAt("fruit-collector-lose.input", back + 20);
    EXPECT_SHOWS(end, R"("scene": "Minigames")");
    EXPECT_SHOWS(end, kEscolaBefore);
    EXPECT_SHOWS(end, R"("unlocked": [false, false, false, false, false])");
}

}  // namespace
}  // namespace cid::test
