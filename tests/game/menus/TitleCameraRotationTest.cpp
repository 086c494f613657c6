// The title camera's swing, and the quest tracker hidden while the title shows.

#include <cmath>

#include <gtest/gtest.h>

#include "game/menus/HideQuestTracker.h"
#include "game/menus/TitleCameraRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Runs the camera's swing frame by frame to record its extremes and turns, then checks that the
// quest tracker is hidden by a component and returns once that component's scene is left. Each
// test builds its own harness and scenes.
TEST(TitleCamera, SwingsBetweenItsLimitsKeepingItsPitch) {
    GameHarness game;
    ASSERT_TRUE(game.Scene(R"(scene: Título
objects:
  - name: Câmera
    rotation: [20, 0, 0]
    components:
      - {type: TitleCameraRotation, minAngle: -2, maxAngle: 2, rotationRate: 1}
)"));
    auto* camera = game.Get<TitleCameraRotation>("Câmera");
    float lowest = 0;
    float highest = 0;
    int turns = 0;
    bool left = camera->rotateLeft;
    for (int i = 0; i < 40; ++i) {
        game.Frames(1);
        lowest = std::min(lowest, camera->currentAngle);
        highest = std::max(highest, camera->currentAngle);
        if (camera->rotateLeft != left) ++turns;
        left = camera->rotateLeft;
    }
    // It passes each limit by one step before turning back.
    EXPECT_EQ(highest, 3);
    EXPECT_EQ(lowest, -3);
    // A full swing from -3 to 3 takes 6 frames at 1 degree a frame, so 40 frames hold at least six
    // turns.
    EXPECT_GE(turns, 6);
    const glm::vec3 angles = camera->transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 20, 1e-3);
    // Euler angles can come back as 357 for -3. The difference is then 360, whose remainder is 0,
    // so both forms match.
    EXPECT_NEAR(std::remainder(angles.y - camera->currentAngle, 360.0f), 0, 1e-3);
}

TEST(HideQuestTracker, TheTrackerIsHiddenWhileTheScreenShowsAndComesBackAfter) {
    GameHarness game;
    ASSERT_TRUE(game.AddScene(R"(scene: Cidade
objects: []
)"));
    ASSERT_TRUE(game.Scene(R"(scene: Título
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Tela
    components:
      - {type: HideQuestTracker, enabled: false}
)"));
    // The component starts disabled so that the tracker is still active when Find looks for it.
    // The pointer is kept for the checks made while it is hidden.
    game.Frames(1);
    GameObject* tracker = game.world().Find("Quest Tracker HUD");
    ASSERT_NE(tracker, nullptr);
    game.Get<HideQuestTracker>("Tela")->SetEnabled(true);
    EXPECT_FALSE(tracker->activeSelf());
    // The tracker outlives the scene change: the same object is checked on both sides of it.
    ASSERT_TRUE(game.Enter("Cidade"));
    game.Frames(1);
    EXPECT_TRUE(tracker->activeSelf());
}

}  // namespace
}  // namespace cid::test
