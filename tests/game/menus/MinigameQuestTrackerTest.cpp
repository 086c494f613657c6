// The quest list belongs to the walkable scenes: a minigame shows its own goal (the
// countdown, its counters), so the list of the town's quests is hidden while it plays
// and back when the player is in the town again.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/dialogue/QuestTrackerHud.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

class MinigameQuestTracker : public testing::TestWithParam<const char*> {};

TEST_P(MinigameQuestTracker, TheTownsQuestsAreHiddenWhileItPlays) {
    GameHarness game;
    ASSERT_TRUE(game.GameScenes({"City", GetParam()}));
    ASSERT_TRUE(game.Enter("City"));
    game.Frames(2);
    QuestTrackerHud* tracker = game.Get<QuestTrackerHud>(QuestTrackerHud::kObjectName);
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(tracker->List(), nullptr);
    ASSERT_NE(tracker->List()->text.find("tia Mei"), std::string::npos) << tracker->List()->text;

    ASSERT_TRUE(game.Enter(GetParam()));
    game.Frames(30);
    EXPECT_FALSE(tracker->gameObject().activeInHierarchy()) << tracker->List()->text;

    ASSERT_TRUE(game.Enter("City"));
    game.Frames(2);
    EXPECT_TRUE(tracker->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Minigames, MinigameQuestTracker,
                         testing::Values("RemedyRun", "ReportMaze", "RescueMaze", "FruitCollector", "WaterBox"));

}  // namespace
}  // namespace cid::test
