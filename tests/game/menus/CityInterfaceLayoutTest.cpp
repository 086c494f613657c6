// The City's interface on screens of the shapes phones and tablets have: the status
// display, the district banner, the quest tracker at its fullest, the minimap, the side
// buttons, the shop, the joystick, the run button and both command buttons are all on
// screen at once and none covers another; every button is big enough for a child's
// finger, with room between them.

#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/zones/ButtonsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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

// In canvas units at the reference size, which is where a unit is a density-independent pixel.
constexpr float kMinTarget = 48;
constexpr float kMinMainTarget = 64;  // the command buttons and the run button
constexpr float kMinGap = 8;
constexpr float kRounding = 0.01f;  // of the layout's arithmetic

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

UiRect Grown(const UiRect& r, float by) { return {r.min - glm::vec2(by), r.max + glm::vec2(by)}; }

std::string Show(const UiRect& r) { return fmt::format("[{}, {}]..[{}, {}]", r.min.x, r.min.y, r.max.x, r.max.y); }

class CityInterfaceLayout : public testing::TestWithParam<ScreenCase> {
protected:
    struct Element {
        std::string name;
        UiRect rect;  // screen pixels
        bool button = false;
        bool main = false;
    };

    void SetUp() override {
        ASSERT_TRUE(game_.LoadContent(CID_CONTENT_DIR));
        ASSERT_TRUE(game_.Enter("City"));
        game_.world().module<UiModule>()->SetScreen({GetParam().width, GetParam().height, 96});
        game_.Frames(2);
    }

    UiRect RectOf(const GameObject& o) { return o.GetComponent<RectTransform>()->canvasRect(); }

    void Add(const GameObject* o, bool main = false, float grow = 0) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name() << " is not shown";
        elements_.push_back({o->name(), Grown(RectOf(*o), grow), o->GetComponent<Button>() != nullptr, main});
    }

    GameHarness game_;
    std::vector<Element> elements_;
};

TEST_P(CityInterfaceLayout, NothingOverlapsAndEveryButtonFitsAFinger) {
    ButtonsManager& bar = *game_.Get<ButtonsManager>("Command Buttons");
    const Handle<Button> first(bar.enableButton("action"));
    const Handle<Button> second(bar.enableButton("chat"));
    ASSERT_TRUE(first && second);
    Transform* counter = game_.Find("Pause Menu")->transform().Find("FPS");
    ASSERT_NE(counter, nullptr);
    GameObject* fps = &counter->gameObject();
    fps->SetActive(true);
    game_.Frames(1);

    const float unit = game_.Get<Canvas>("Main Canvas")->scaleFactor();
    Add(game_.Find("Status"));
    Add(game_.Find("Faixa do Bairro"));
    Add(game_.Find("Minimap View"));
    Add(fps);
    Add(game_.Find("Replay Button"));
    // The tracker's panel at its tallest: the list's room and the panel's margin.
    Add(game_.Find("Quest List"), false, 10 * unit);
    Add(game_.Find("Abrir"));
    Add(game_.Find("Botão Mapa"));
    Add(game_.Find("Botão Ajuda"));
    Add(game_.Find("Botão Pausa"));
    Add(game_.Find("Botão Loja"));
    Add(game_.Find("Joystick"), true);
    Add(game_.Find("Run Button"), true);
    Add(&first->gameObject(), true);
    Add(&second->gameObject(), true);

    const UiRect screen{{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& a = elements_[i];
        EXPECT_TRUE(screen.Contains(a.rect.min) && screen.Contains(a.rect.max)) << a.name << " " << Show(a.rect)
                                                                                  << " leaves the screen";
        const glm::vec2 size = (a.rect.max - a.rect.min) / unit;
        if (a.button || a.main) {
            const float least = a.main ? kMinMainTarget : kMinTarget;
            EXPECT_GE(std::min(size.x, size.y), least - kRounding) << a.name << " is " << size.x << " x " << size.y;
        }
        for (std::size_t j = i + 1; j < elements_.size(); ++j) {
            const Element& b = elements_[j];
            // Two targets keep a gap between them, so a finger presses only one.
            const float gap = (a.button || a.main) && (b.button || b.main) ? (kMinGap - kRounding) * unit : 0;
            EXPECT_FALSE(Overlap(Grown(a.rect, gap / 2), Grown(b.rect, gap / 2)))
                << a.name << " " << Show(a.rect) << " and " << b.name << " " << Show(b.rect)
                << (gap > 0 ? " are closer than 8 units" : " overlap");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CityInterfaceLayout,
                         testing::Values(ScreenCase{"16x9", 1280, 720}, ScreenCase{"4x3", 1024, 768},
                                         ScreenCase{"19_5x9", 2340, 1080}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.shape); });

}  // namespace
}  // namespace cid::test
