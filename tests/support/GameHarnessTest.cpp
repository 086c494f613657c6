// The harness itself: a scene from a few lines, taps by name through the hit test,
// time by frames and by seconds, the sounds asked for and the log's problems.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The sound is named by the button's DialogueAudio, while the AudioSource sits on a separate
// object with playOnAwake off, so the one "clique" counted below comes from the tap.
constexpr const char* kScreen = R"(scene: Tela
objects:
  - name: Buttons Audio
    components:
      - type: AudioSource
        playOnAwake: false
  - name: Main Canvas
    components:
      - type: Canvas
    children:
      - name: Responder
        components:
          - type: RectTransform
            sizeDelta: [200, 100]
          - type: Image
          - type: Button
          - type: DialogueAudio
            audio: clique
)";

TEST(GameHarness, TapsByNameCountsTimeAndHearsWhatPlays) {
    GameHarness game;
    ASSERT_TRUE(game.Scene(kScreen));
    EXPECT_EQ(game.world().Get<SceneManager>().activeSceneName(), "Tela");
    game.Frames();
    EXPECT_EQ(game.world().time().frameCount, 1u);

    game.Tap("Responder");
    EXPECT_EQ(game.world().time().frameCount, 3u) << "pressed in one frame, lifted in the next";
    // A click counts as a one-shot and not under Played, so the two counters must be checked
    // separately.
    EXPECT_EQ(game.OneShots("clique"), 1u);
    EXPECT_EQ(game.Played("clique"), 0u);
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"clique"});
    EXPECT_TRUE(game.Problems().empty());

    game.Seconds(1);
    EXPECT_EQ(game.world().time().frameCount, 63u) << "one second is sixty frames";
    // PlayTo takes a frame number to reach, not a number of frames to add: from 63 it runs 37 more
    // and stops at 100, not 163.
    game.PlayTo(100);
    EXPECT_EQ(game.world().time().frameCount, 100u);

    // No object in kScreen has this name, so the tap ends as one logged problem and the "clique"
    // count stays at 1.
    game.Tap("Fechar");
    // ASSERT rather than EXPECT, because front() below needs a non-empty list.
    ASSERT_EQ(game.Problems().size(), 1u);
    EXPECT_TRUE(game.Logged("click on \"Fechar\"")) << game.Problems().front();
    EXPECT_EQ(game.OneShots("clique"), 1u);
}

TEST(GameHarness, ReadsSceneAndTemplateFiles) {
    const std::filesystem::path content = std::filesystem::path(CID_TEST_DATA_DIR) / "content" / "good";
    GameHarness game;
    for (const char* file : {"templates/Spark.yaml", "templates/Crate.yaml", "scenes/Yard.yaml"})
        ASSERT_TRUE(game.AddFile(content / file)) << file;
    ASSERT_TRUE(game.Enter("Yard"));
    EXPECT_NE(game.Find("Spawner"), nullptr);
    EXPECT_NE(game.library().FindTemplate("Crate"), nullptr);
}

}  // namespace
}  // namespace cid::test
