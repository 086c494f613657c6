// The quest run of a small town, played headless by its input script: the avatar talks
// to the aunt, goes through her door into the house (behind a loading screen) and back,
// and the quest tracker display shows the welcome quest's next entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

const std::filesystem::path kTown = std::filesystem::path(CID_TEST_DATA_DIR) / "quests";

// The dump after `frames` frames of the scripted run.
std::string DumpAfter(const ScratchDir& dir, int frames) {
    const std::filesystem::path dump = dir.Path() / ("town-" + std::to_string(frames) + ".json");
    const AppRun r = RunApp(dir.Path(), "--headless --content '" + (kTown / "content").string() +
                                            "' --scene Cidade --input '" + (kTown / "town.input").string() +
                                            "' --frames " + std::to_string(frames) + " --dump '" + dump.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return Slurp(dump);
}

TEST(QuestRun, TalkingToTheAuntOpensHerHouseAndTheTrackerShowsTheNextEntry) {
    const ScratchDir dir;
    const std::string before = DumpAfter(dir, 45);
    EXPECT_NE(before.find("- Fale com a tia Mei"), std::string::npos) << before;
    EXPECT_NE(before.find(R"("name": "Porta da Casa", "tag": "Untagged", "active": false)"), std::string::npos)
        << "the door is hidden until the aunt has talked";

    const std::string loading = DumpAfter(dir, 152);
    EXPECT_NE(loading.find(R"("scene": "Cidade")"), std::string::npos) << "the house loads behind the loading screen";
    EXPECT_NE(loading.find(R"("name": "Loading Screen", "tag": "Untagged", "active": true)"), std::string::npos);
    EXPECT_NE(loading.find(R"("Slider.value": 0.33333334)"), std::string::npos);

    const std::string house = DumpAfter(dir, 180);
    EXPECT_NE(house.find(R"("scene": "Casa")"), std::string::npos);

    const std::string back = DumpAfter(dir, 260);
    EXPECT_NE(back.find(R"("scene": "Cidade")"), std::string::npos);
    EXPECT_NE(back.find(R"("Text.text": "Boas vindas \n- Visite a casa da tia Mei")"), std::string::npos) << back;
    EXPECT_NE(back.find(R"("name": "Porta da Casa", "tag": "PrimaryObjective", "active": true)"), std::string::npos);
    EXPECT_EQ(back.find("warning"), std::string::npos) << "the run is clean";
    EXPECT_EQ(DumpAfter(dir, 260), back) << "a second run ends in the same state";
}

}  // namespace
}  // namespace cid::test
