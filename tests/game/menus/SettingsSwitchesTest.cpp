// The quality and frame-rate switches of the settings, and the frame-rate counter.

#include <gtest/gtest.h>

#include "game/menus/FPSButton.h"
#include "game/menus/FPSCounter.h"
#include "game/menus/QualityButton.h"
#include "platform/core/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Drives the two switches through a small scene in the harness and reads the outcome from the
// label text, the knob's position and the quality level. Open sets the level before it enters the
// scene, because the quality switch takes its first look from that level. SetUp adds the scene
// once per test, and Open can then enter it again and again, as the level cases do. The counter
// object starts inactive, so the tests turn the frame-rate switch on before they look it up.
constexpr const char* kSettings = R"(scene: Configurações
objects:
  - name: Canvas
    components:
      - type: RectTransform
      - type: Canvas
    children:
      - name: Qualidade
        components:
          - {type: RectTransform, sizeDelta: [100, 40]}
          - type: QualityButton
        children:
          - name: Rótulo Qualidade
            components:
              - type: RectTransform
              - {type: Text, text: "?"}
      - name: Quadros
        components:
          - {type: RectTransform, sizeDelta: [100, 40]}
          - {type: FPSButton, fpsCounter: Canvas/FPS}
        children:
          - name: Rótulo Quadros
            components:
              - type: RectTransform
              - {type: Text, text: "OFF"}
      - name: FPS
        active: false
        components:
          - type: RectTransform
          - type: Text
          - type: FPSCounter
)";

class SettingsSwitches : public testing::Test, public GameHarness {
protected:
    void SetUp() override { ASSERT_TRUE(AddScene(kSettings)); }
    void Open(int level) {
        QualitySettings::SetQualityLevel(level);
        ASSERT_TRUE(Enter("Configurações"));
        Frames(1);
    }
    std::string Label(const char* name) { return Get<Text>(name)->text; }
    // The knob's place is read from the pivot of the switch itself: x is 1 for high or on and 0
    // for low or off, while y stays at 0.5.
    glm::vec2 Knob(const char* name) { return Get<RectTransform>(name)->pivot(); }
};

TEST_F(SettingsSwitches, TheQualitySwitchShowsAndFlipsBetweenTheTwoLevels) {
    struct Case {
        int level;
        int applied;
        const char* label;
        float knobX;
    };
    // Levels 2 and 0 both read BAIXO and are written back as 1, so opening the screen can change
    // the level. The last case leaves it at 1, which is why the first ChangeQuality below goes up
    // to 3.
    for (const Case& c : {Case{3, 3, "ALTO", 1}, Case{2, 1, "BAIXO", 0}, Case{0, 1, "BAIXO", 0}}) {
        Open(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.applied) << c.level;
        EXPECT_EQ(Label("Rótulo Qualidade"), c.label) << c.level;
        EXPECT_EQ(Knob("Qualidade"), glm::vec2(c.knobX, 0.5f)) << c.level;
        EXPECT_EQ(Get<RectTransform>("Qualidade")->anchorMin(), glm::vec2(c.knobX, 0.5f)) << c.level;
    }
    auto* quality = Get<QualityButton>("Qualidade");
    quality->ChangeQuality();
    EXPECT_TRUE(QualityButton::highQuality);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Label("Rótulo Qualidade"), "ALTO");
    quality->ChangeQuality();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Label("Rótulo Qualidade"), "BAIXO");
    EXPECT_EQ(Knob("Qualidade"), glm::vec2(0, 0.5f));
}

TEST_F(SettingsSwitches, TheFrameRateSwitchShowsTheCounterThatMeasuresEachHalfSecond) {
    Open(3);
    auto* fps = Get<FPSButton>("Quadros");
    EXPECT_EQ(Label("Rótulo Quadros"), "OFF");
    fps->ChangeValue();
    EXPECT_EQ(Label("Rótulo Quadros"), "ON");
    EXPECT_EQ(Knob("Quadros"), glm::vec2(1, 0.5f));
    ASSERT_NE(world().Find("FPS"), nullptr);
    Frames(1);
    // The counter reads 0 until its first half second has been measured.
    EXPECT_EQ(Label("FPS"), "FPS: 0");
    // 30 frames of 1/60 s come to a little over half a second: 30 / 0.5000x = 59.99.
    Frames(30);
    // The rate is cut to a whole number, not rounded, so 59.99 shows as 59.
    EXPECT_EQ(Label("FPS"), "FPS: 59");
    fps->ChangeValue();
    EXPECT_EQ(Label("Rótulo Quadros"), "OFF");
    EXPECT_EQ(Knob("Quadros"), glm::vec2(0, 0.5f));
    // Find gives null for an inactive object, so the pointer is tested before it is used.
    EXPECT_FALSE(world().Find("FPS") && world().Find("FPS")->activeInHierarchy());
}

TEST_F(SettingsSwitches, ACounterWithoutARefreshTimeShowsZeroRatherThanDividingByZero) {
    Open(3);
    Get<FPSButton>("Quadros")->ChangeValue();
    auto* counter = Get<FPSCounter>("FPS");
    // Set only now, because the counter is reached once the switch has shown it.
    counter->m_refreshTime = 0;
    Frames(10);
    EXPECT_EQ(counter->m_lastFramerate, 0);
    EXPECT_EQ(Label("FPS"), "FPS: 0");
}

}  // namespace
}  // namespace cid::test
