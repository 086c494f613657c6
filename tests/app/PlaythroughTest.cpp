// The whole game played by the test pilot from the Title, headless, once winning every
// minigame and once losing each before winning it: the scripts check the quests, the
// statistics, the unlocked minigames and the save at each milestone, so a run
// succeeds only if every milestone holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

// Runs a script of content/demo/ from the Title; the output ends with its verdict.
AppRun PlayFromTheTitle(const ScratchDir& home, const std::string& name) {
    const std::filesystem::path script = std::filesystem::path(CID_CONTENT_DIR) / "demo" / name;
    return RunApp(home.Path(), fmt::format("--headless --input '{}' --data-dir '{}'", script.string(),
                                           (home.Path() / "saves").string()));
}

TEST(Playthrough, ThePilotPlaysTheStoryToTheCredits) {
    const ScratchDir home;
    const AppRun r = PlayFromTheTitle(home, "playthrough.input");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("O roteiro playthrough.input chegou ao fim"), std::string::npos) << r.out;
}

// Each minigame lost once on the way: nothing lost, nothing paid, and the story goes on.
TEST(Playthrough, LosingEachMinigameOnceCostsNothing) {
    const ScratchDir home;
    const AppRun r = PlayFromTheTitle(home, "playthrough-lose.input");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("O roteiro playthrough-lose.input chegou ao fim"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace cid::test
