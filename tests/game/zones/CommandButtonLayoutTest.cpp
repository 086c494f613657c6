// The playground's command-button bar on screens of the shapes phones and tablets have:
// no command button, fresh or moved into the first slot, covers the run button or the
// joystick, and each stays on screen.

#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/zones/ButtonsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

struct ScreenCase {
    const char* shape;
    int width, height;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Show(const UiRect& r) { return fmt::format("[{}, {}]..[{}, {}]", r.min.x, r.min.y, r.max.x, r.max.y); }

class CommandButtonLayout : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.LoadContent(CID_CONTENT_DIR));
        ASSERT_TRUE(game_.Enter("Playground"));
        game_.world().module<UiModule>()->SetScreen({GetParam().width, GetParam().height, 96});
        game_.Frames(1);
    }

    const UiRect& RectOf(GameObject& o) { return o.GetComponent<RectTransform>()->canvasRect(); }

    // Every shown command button against the run button, the joystick and the screen.
    void ExpectClear(const std::vector<Handle<Button>>& buttons, const char* when) {
        game_.Frames(1);  // laid out
        const UiRect run = RectOf(*game_.Find("Run Button"));
        const UiRect stick = RectOf(*game_.Find("Joystick"));
        const UiRect screen{{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
        for (const Handle<Button>& b : buttons) {
            if (!b) continue;
            const UiRect r = RectOf(b->gameObject());
            EXPECT_FALSE(Overlap(r, run)) << when << ": " << Show(r) << " covers the run button " << Show(run);
            EXPECT_FALSE(Overlap(r, stick)) << when << ": " << Show(r) << " covers the joystick " << Show(stick);
            EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max)) << when << ": " << Show(r) << " off screen";
        }
    }

    GameHarness game_;
};

TEST_P(CommandButtonLayout, NoButtonCoversTheRunButtonOrTheJoystick) {
    ButtonsManager& bar = *game_.Get<ButtonsManager>("Command Buttons");
    const Handle<Button> first(bar.enableButton("action"));
    const Handle<Button> second(bar.enableButton("chat"));
    ASSERT_TRUE(first && second);
    ExpectClear({first, second}, "two buttons");
    const UiRect fresh = RectOf(first->gameObject());

    bar.disableButton(first);
    ExpectClear({second}, "the second moved into the first slot");
    // A moved button stands where a button shown in the first slot stands.
    EXPECT_EQ(RectOf(second->gameObject()), fresh);
}

INSTANTIATE_TEST_SUITE_P(Screens, CommandButtonLayout,
                         testing::Values(ScreenCase{"16x9", 1280, 720}, ScreenCase{"4x3", 1024, 768},
                                         ScreenCase{"19x9", 2340, 1080}, ScreenCase{"4x3Small", 800, 600}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.shape); });

}  // namespace
}  // namespace cid::test
