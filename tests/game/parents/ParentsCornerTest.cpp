// The parents' corner: the gate's sum in words, a wrong answer asking again, the right
// one opening the report, and the report saved as a web page in the data folder with
// what the child has done (and the name kept safe as text).

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/parents/NumberWords.h"
#include "game/parents/ParentGate.h"
#include "game/parents/ParentReport.h"
#include "game/parents/ParentsCorner.h"
#include "game/parents/PlayTime.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/videos/VideosManager.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/random/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

TEST(NumberWords, WritesNumbersAsTheyAreRead) {
    // One hundred is "cem" alone but "cento e" before a remainder, as in 101. At the two ends,
    // 1000 and -3 fall back to digits instead of words.
    const std::pair<int, const char*> cases[] = {{0, "zero"},     {7, "sete"},           {14, "quatorze"},
                                                 {20, "vinte"},   {23, "vinte e três"},  {98, "noventa e oito"},
                                                 {100, "cem"},    {101, "cento e um"},   {250, "duzentos e cinquenta"},
                                                 {1000, "1000"}, {-3, "-3"}};
    for (const auto& [n, words] : cases) EXPECT_EQ(NumberWords::Of(n), words) << n;
}

TEST(ParentGate, AsksASumInWordsWithFourDifferentAnswersOneOfThemRight) {
    // A fixed seed makes the fifty rounds draw the same sums on each run, so a failure can be
    // repeated.
    Random::InitState(3);
    ParentGate gate;
    for (int round = 0; round < 50; ++round) {
        gate.Ask();
        EXPECT_EQ(gate.Question().find_first_of("0123456789"), std::string::npos) << gate.Question();
        EXPECT_NE(gate.Question().find(" mais "), std::string::npos);
        const auto& a = gate.Answers();
        // Counting the right value proves it is offered once and only once. The pairwise loop
        // below then rules out repeats among the wrong answers too.
        EXPECT_EQ(std::count(a.begin(), a.end(), gate.Right()), 1);
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = i + 1; j < a.size(); ++j) EXPECT_NE(a[i], a[j]);
        EXPECT_GE(gate.Right(), 22);
        EXPECT_LE(gate.Right(), 98);
    }
    // Right() is read afresh for each call, so the second check holds even if a wrong choice were
    // to change the sum.
    EXPECT_FALSE(gate.Choose(gate.Right() + 1));
    EXPECT_TRUE(gate.Choose(gate.Right()));
}

// The fixture reaches the gate as a player would: it loads the templates and the real dialogue
// database, builds a scene whose settings window is already open, then taps through two labels.
// Each test therefore starts with a sum on show and no report open.
class ParentsCornerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.GameTemplates());
        std::ifstream database(std::string(CID_CONTENT_DIR) + "/dialogue/database.yaml", std::ios::binary);
        std::stringstream text;
        text << database.rdbuf();
        game.Database(text.str());
        ASSERT_TRUE(game.Scene(R"(scene: Rua
objects:
  - instance: Dialogue Manager
  - instance: Main Canvas
    children:
      - instance: Settings Window
        active: true
)"));
        // The new scene gets two frames to run before the first tap is sent to it.
        game.Frames(2);
        game.Tap("Ler e Jogar");
        game.Tap("Cantinho dos Pais");
        // The corner is looked up only after the taps that open it. If it is missing, the fatal
        // check that follows keeps the test body from running, so the tests use the pointer
        // without checking it.
        corner = game.Get<ParentsCorner>("Parents Corner");
        ASSERT_NE(corner, nullptr);
    }
    // The answer button holding `value`, or -1.
    int ButtonOf(int value) {
        for (int i = 0; i < ParentGate::kAnswers; ++i)
            if (corner->gate().Answers()[static_cast<std::size_t>(i)] == value) return i;
        return -1;
    }
    // The name must belong to an object with a Text, because the result of the lookup is
    // dereferenced directly.
    std::string Shown(std::string_view name) { return game.Get<Text>(name)->text; }

    GameHarness game;
    ParentsCorner* corner = nullptr;
};

TEST_F(ParentsCornerTest, OnlyTheRightSumOpensTheReport) {
    const std::string question = Shown("Pergunta");
    EXPECT_EQ(question, corner->gate().Question());
    // Picks some button other than the right one: if the right answer is on button 0 it takes 1,
    // otherwise 0.
    const int wrong = ButtonOf(corner->gate().Right()) == 0 ? 1 : 0;
    // ButtonOf counts from 0 while the buttons are named from 1, hence the added one here and at
    // the other answer taps.
    game.Tap("Resposta " + std::to_string(wrong + 1));
    EXPECT_FALSE(game.world().Find("Relatório"));
    EXPECT_EQ(Shown("Aviso"), "Não foi dessa vez. Tente esta outra:");
    // The wrong answer brought up another sum, so the right button has to be looked up again; an
    // index found before the first tap could point at a wrong answer.
    game.Tap("Resposta " + std::to_string(ButtonOf(corner->gate().Right()) + 1));
    ASSERT_NE(game.world().Find("Relatório"), nullptr);
    EXPECT_NE(Shown("Resumo").find("Missões cumpridas: 0 de 12"), std::string::npos) << Shown("Resumo");
}

TEST_F(ParentsCornerTest, TheReportIsSavedAsAWebPageWithWhatTheChildHasDone) {
    // The "<" in the name is there to test escaping: the page must hold it as "&lt;" and never in
    // its raw form, which the last check of this test confirms.
    PlayerManagerScript::changeName("Ana <3");
    // The time is in seconds: 3900 is 65 minutes, shown as "1 hora e 5 minutos". This and the
    // progress below are set before the gate is answered, since the summary is read straight after
    // it opens.
    PlayerPrefs::SetFloat(PlayTime::kKey, 3900);
    MinigamesManager::unlockedMinigames = std::vector<bool>{true, false, true, false, false};
    // The size matches the length of the list of unlocked flags just set.
    MinigamesManager::size = 5;
    // Two flags of four are set, which the page reports as "2 vídeos assistidos de 4".
    VideosManager::watchedVideos = std::vector<bool>{true, false, false, true};
    Dialogue::SetQuestState("Reciclagem", QuestState::Success);
    // Reading the state back stops the test here if it was not taken, before the summary's "1 de
    // 12" depends on it.
    ASSERT_EQ(Dialogue::GetQuestState("Reciclagem"), QuestState::Success);
    game.Tap("Resposta " + std::to_string(ButtonOf(corner->gate().Right()) + 1));
    EXPECT_NE(Shown("Resumo").find("Tempo de jogo: 1 hora e 5 minutos"), std::string::npos) << Shown("Resumo");
    EXPECT_NE(Shown("Resumo").find("Missões cumpridas: 1 de 12"), std::string::npos) << Shown("Resumo");
    game.Tap("Salvar");
    const std::filesystem::path file = game.folder() / "data" / ParentReport::kFileName;
    EXPECT_EQ(Shown("Situação"), "Relatório salvo em: " + file.string());
    std::ifstream in(file);
    std::stringstream html;
    html << in.rdbuf();
    const std::string page = html.str();
    for (const char* part : {"Ana &lt;3", "1 hora e 5 minutos", "Resgate do ursinho", "Corrida dos remédios",
                             "2 vídeos assistidos de 4", "class=\"feito\"><strong>Reciclagem</strong> (cumprida)",
                             "Separar o lixo"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(page.find("Ana <3"), std::string::npos);
}

TEST(ParentReport, TellsTheTimePlayedInWords) {
    // Under 60 seconds no number is given, and beyond that left-over seconds are dropped, so 61 is
    // "1 minuto". A part that is zero is left out, as with 7200, and each part has its own
    // singular, as with 3660.
    EXPECT_EQ(ParentReport::Duration(30), "menos de um minuto");
    EXPECT_EQ(ParentReport::Duration(61), "1 minuto");
    EXPECT_EQ(ParentReport::Duration(7200), "2 horas");
    EXPECT_EQ(ParentReport::Duration(3660), "1 hora e 1 minuto");
}

}  // namespace
}  // namespace cid::test
