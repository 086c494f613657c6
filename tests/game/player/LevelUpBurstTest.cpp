// A level won shows the status display's burst, which pops, fades and hides itself;
// a second level while it shows starts it over.

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/UIPlayerValues.h"
#include "platform/ui/Burst.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

TEST(LevelUpBurst, AWonLevelPopsTheBurstThatThenHidesItself) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
    ASSERT_TRUE(game.Enter("Playground"));
    game.Frames(2);
    UIPlayerValues& display = *game.Get<UIPlayerValues>("Main Canvas");
    GameObject& burst = *display.levelUpBurst.get();
    EXPECT_FALSE(burst.activeSelf());

    const int level = PlayerManagerScript::GetLevel();
    // A whole bar of experience: one level.
    display.UpdateLevel(static_cast<int>(display.playerLevelProgress[0]->maxValue()));
    int frames = 0;
    while (!burst.activeSelf() && frames++ < 3600) game.Frames(1);
    ASSERT_TRUE(burst.activeSelf()) << "no burst within a minute";
    EXPECT_EQ(PlayerManagerScript::GetLevel(), level + 1);
    const float opaque = burst.GetComponent<Image>()->color.a;
    game.Seconds(0.4);
    EXPECT_GT(burst.transform().localScale().x, burst.GetComponent<Burst>()->startScale);
    EXPECT_LT(burst.GetComponent<Image>()->color.a, opaque) << "it fades as it grows";

    game.Seconds(1.0);
    EXPECT_FALSE(burst.activeSelf()) << "it hides itself";
    burst.SetActive(true);
    game.Frames(1);
    EXPECT_NEAR(burst.GetComponent<Image>()->color.a, opaque, 0.05f) << "shown again, it starts over";
}

}  // namespace
}  // namespace cid::test
