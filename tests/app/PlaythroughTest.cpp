// The whole game played by the test pilot from the Title, headless: the script checks
// the quests, the statistics, the unlocked minigames and the save at each milestone,
// so the run succeeds only if every milestone holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

TEST(Playthrough, ThePilotPlaysTheStoryToItsLastMilestone) {
    const ScratchDir home;
    const std::filesystem::path script = std::filesystem::path(CID_CONTENT_DIR) / "demo" / "playthrough.input";
    const AppRun r = RunApp(home.Path(), fmt::format("--headless --input '{}' --data-dir '{}'", script.string(),
                                                     (home.Path() / "saves").string()));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("O roteiro playthrough.input chegou ao fim"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace cid::test
