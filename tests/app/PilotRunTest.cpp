// The headless runner playing scripts of steps: the test pilot wins every minigame of
// the Minigames scene and its replay, loses each once with nothing lost or paid, plays
// a recorded script from the frame its step starts, quits and starts the game again,
// and stops a failing script at its line with the exit status 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

const std::filesystem::path kDemo = std::filesystem::path(CID_CONTENT_DIR) / "demo";

struct PilotRun {
    AppRun run;
    std::string dump;
};

PilotRun Fly(const ScratchDir& home, const std::string& scene, const std::filesystem::path& script) {
    const std::filesystem::path dump = home.Path() / "dump.json";
    PilotRun r;
    r.run = RunApp(home.Path(), fmt::format("--headless --scene {} --input '{}' --dump '{}'", scene, script.string(),
                                            dump.string()));
    r.dump = Slurp(dump);
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PilotRun, WinsEveryMinigameAndItsReplay) {
    const ScratchDir home;
    const PilotRun r = Fly(home, "Minigames", kDemo / "minigames.input");
    EXPECT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_TRUE(Has(r.run.out, "O roteiro minigames.input chegou ao fim")) << r.run.out;
    EXPECT_TRUE(Has(r.dump, R"("unlocked": [true, true, true, true, true])"));
    // The replays of the report maze (10), the remedy run, the water box and the fruit
    // collector (15 each) paid their points once; the rescue maze pays coins only.
    EXPECT_TRUE(Has(r.dump, R"("score": 55)")) << r.dump.substr(0, 2000);
    EXPECT_FALSE(Has(r.dump, "warning")) << "every tap reached its element";
}

TEST(PilotRun, LosesEveryMinigameWithNothingLostOrPaid) {
    const ScratchDir home;
    const PilotRun r = Fly(home, "Minigames", kDemo / "minigames-lose.input");
    EXPECT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_TRUE(Has(r.dump, R"("money": 0)"));
    EXPECT_TRUE(Has(r.dump, R"("unlocked": [false, false, false, false, false])"));
}

TEST(PilotRun, PlaysARecordedScriptFromItsStepAndStopsAFailingOneAtItsLine) {
    const ScratchDir home;
    const std::filesystem::path script = home.Path() / "steps.input";
    std::ofstream(script) << "tap \"Porta RescueMaze\"\n"
                                              "wait scene RescueMaze\n"
                                              "play \""
                                           << (kDemo / "rescue-maze-win.input").lexically_relative(home.Path()).string()
                                           << "\"\n"
                                              "wait scene Minigames\n"
                                              "expect quest \"Tapa-buracos Parte I: Resgate\" entry 2 active\n"
                                              "expect player money 99\n"
                                              "tap Nunca\n";
    const PilotRun r = Fly(home, "Minigames", script);
    EXPECT_EQ(r.run.status, 1);
    EXPECT_TRUE(Has(r.run.out, fmt::format("{}:6: expect player money 99: it is ", script.string()))) << r.run.out;
    EXPECT_TRUE(Has(r.dump, R"("unlocked": [true, false, false, false, false])")) << "the dump shows where it stopped";
}

// A quit ends the process's state as closing the app does: the game starts again at
// the Title with nothing won in memory, and the script goes on there.
TEST(PilotRun, AQuitStartsTheGameAgainFromTheTitle) {
    const ScratchDir home;
    const std::filesystem::path script = home.Path() / "quit.input";
    std::ofstream(script) << "tap \"Porta RescueMaze\"\n"
                             "wait scene RescueMaze\n"
                             "play win\n"
                             "tap Voltar\n"
                             "wait scene Minigames\n"
                             "expect minigames unlocked \"[true, false, false, false, false]\"\n"
                             "quit\n"
                             "wait scene Title\n"
                             "expect minigames unlocked null\n"
                             "tap \"Novo jogo\"\n"
                             "wait scene CharacterCreation\n";
    const PilotRun r = Fly(home, "Minigames", script);
    EXPECT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_TRUE(Has(r.dump, R"("scene": "CharacterCreation")")) << r.dump.substr(0, 1500);
}

TEST(PilotRun, AScriptWithBadLinesRunsNothing) {
    const ScratchDir home;
    const std::filesystem::path script = home.Path() / "bad.input";
    std::ofstream(script) << "walk\ntap A\n30 click B\n";
    const PilotRun r = Fly(home, "Minigames", script);
    EXPECT_EQ(r.run.status, 1);
    EXPECT_TRUE(Has(r.run.out, fmt::format("{}:1: 'walk' takes an object name", script.string()))) << r.run.out;
    EXPECT_TRUE(Has(r.run.out, fmt::format("{}:3: a script of steps has no frame numbers", script.string())));
    EXPECT_TRUE(Has(r.run.out, "nothing was run"));
}

}  // namespace
}  // namespace cid::test
