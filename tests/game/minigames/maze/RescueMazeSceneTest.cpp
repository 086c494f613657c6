// The rescue maze as the game's content makes it: its joystick follows the controls'
// side of the settings like the town's, and nothing it shares the screen with lands
// on it.

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(RescueMazeScene, TheJoystickGoesToTheSideTheSettingsChoose) {
    for (const bool right : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
        AccessSettings::SetJoystickOnRight(right);
        ASSERT_TRUE(game.Enter("RescueMaze"));
        game.Frames(2);
        UiModule& ui = game.world().Get<UiModule>();
        ui.Layout(game.world());
        const auto rect = [&](const char* name) { return game.Get<RectTransform>(name)->canvasRect(); };
        const UiRect joystick = rect("Joystick");
        const float middle = static_cast<float>(ui.screen().width) / 2;
        const std::string side = right ? "on the right" : "on the left";
        EXPECT_EQ(joystick.min.x > middle, right) << fmt::format("the joystick {}: x {}..{}", side, joystick.min.x,
                                                                 joystick.max.x);
        for (const char* other : {"Sair", "Placa do Termometro", "Placa das Moedas"})
            EXPECT_FALSE(Overlap(joystick, rect(other))) << other << " under the joystick " << side;
    }
}

}  // namespace
}  // namespace cid::test
