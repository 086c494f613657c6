// The headless runner playing scripts of steps: the test pilot plays a recorded script
// from the frame its step starts, quits and starts the game again, and stops a failing
// script at its line with the exit status 1.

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

TEST(PilotRun, PlaysARecordedScriptFromItsStepAndStopsAFailingOneAtItsLine) {
    const ScratchDir home;
    const std::filesystem::path script = home.Path() / "steps.input";
    std::ofstream(script) << "tap \"Porta RescueMaze\"\n"
                                              "wait scene RescueMaze\n"
                                              "play \""
                                           << (kDemo / "rescue-maze-win.input").lexically_relative(home.Path()).string()
                                           << "\"\n"
                                              "wait scene City\n"
                                              "expect quest \"Tapa-buracos Parte I: Resgate\" entry 2 active\n"
                                              "expect player money 99\n"
                                              "tap Nunca\n";
    const PilotRun r = Fly(home, "Minigames", script);
    EXPECT_EQ(r.run.status, 1);
    EXPECT_TRUE(Has(r.run.out, fmt::format("{}:6: expect player money 99: it is ", script.string()))) << r.run.out;
    EXPECT_TRUE(Has(r.dump, R"("unlocked": [true, false, false, false, false])")) << "the dump shows where it stopped";
}

// A quit ends the process's state as closing the app does: the game starts again as
// the run did, with nothing won in memory, and the script goes on there.
TEST(PilotRun, AQuitStartsTheGameAgain) {
    const ScratchDir home;
    const std::filesystem::path script = home.Path() / "quit.input";
    std::ofstream(script) << "tap \"Porta RescueMaze\"\n"
                             "wait scene RescueMaze\n"
                             "play win\n"
                             "tap Voltar\n"
                             "wait scene City\n"
                             "expect minigames unlocked \"[true, false, false, false, false]\"\n"
                             "quit\n"
                             "wait scene Minigames\n"
                             "expect minigames unlocked \"[false, false, false, false, false]\"\n"
                             "tap \"Porta RescueMaze\"\n"
                             "wait scene RescueMaze\n";
    const PilotRun r = Fly(home, "Minigames", script);
    EXPECT_EQ(r.run.status, 0) << r.run.out;
    EXPECT_TRUE(Has(r.dump, R"("scene": "RescueMaze")")) << r.dump.substr(0, 1500);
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
