// The "Ler e jogar" panel: each switch changes its setting, says the new choice on its
// label and keeps it in the stored settings; the voice slider sets the voice's volume;
// the interface and the controls follow at once.

#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"
#include "game/access/InterfaceSettings.h"
#include "platform/core/StaticState.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/speech/Speech.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

class AccessSettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene below only places templates, so they have to be loaded before it.
        ASSERT_TRUE(game.GameTemplates());
        ASSERT_TRUE(game.Scene(R"(scene: Rua
objects:
  - instance: Dialogue Manager
  - instance: Main Canvas
    children:
      - instance: Joystick
      - instance: Run Button
      - instance: Settings Window
        active: true
)"));
        game.Frames(2);
    }
    // Only a missing button gives an empty string. A button that is found must have a child
    // "Texto" with a Text on it.
    std::string Label(std::string_view button) {
        GameObject* b = game.Find(button);
        return b ? b->transform().Find("Texto")->gameObject().GetComponent<Text>()->text : "";
    }
    GameHarness game;
};

TEST_F(AccessSettingsPanelTest, EachSwitchChangesItsSettingAndSaysSo) {
    game.Tap("Ler e Jogar");
    EXPECT_EQ(Label("Ler Para Mim"), "Ler para mim: sim");
    EXPECT_EQ(Label("Modo Calmo"), "Modo calmo: não");
    struct Case {
        const char* button;
        const char* after;
        // Answers whether the setting has reached its value after one tap, not whether it is on.
        // Reading aloud starts on, so its case negates the getter.
        bool (*setting)();
    };
    const Case cases[] = {
        {"Ler Para Mim", "Ler para mim: não", [] { return !AccessSettings::ReadToMe(); }},
        {"Modo Calmo", "Modo calmo: sim", [] { return AccessSettings::CalmMode(); }},
        {"Contraste", "Alto contraste: sim", [] { return AccessSettings::HighContrast(); }},
        {"Controle", "Controle: na direita", [] { return AccessSettings::JoystickOnRight(); }},
        {"Letras", "Letras: grandes", [] { return AccessSettings::TextSize() == 1; }},
    };
    for (const Case& c : cases) {
        game.Tap(c.button);
        EXPECT_EQ(Label(c.button), c.after);
        EXPECT_TRUE(c.setting()) << c.button;
    }
    // The loop left the size at 1. Two more taps go to 2, the last size, and then round to 0.
    game.Tap("Letras");
    game.Tap("Letras");
    EXPECT_EQ(Label("Letras"), "Letras: normais") << "the sizes go round";

    // Kept for the next start of the game.
    ASSERT_TRUE(PlayerPrefs::WaitForWrites());
    // The reset stands for a restart, and it comes after the wait so that the file is complete by
    // then. All four values checked below differ from the ones a new game starts with, so defaults
    // alone could not pass.
    StaticState::ResetAll();
    EXPECT_FALSE(AccessSettings::ReadToMe());
    EXPECT_TRUE(AccessSettings::CalmMode());
    EXPECT_TRUE(AccessSettings::HighContrast());
    EXPECT_TRUE(AccessSettings::JoystickOnRight());
}

TEST_F(AccessSettingsPanelTest, TheInterfaceAndTheControlsFollowTheSettingsAtOnce) {
    UiModule& ui = game.world().Get<UiModule>();
    EXPECT_EQ(ui.interfaceScale(), 1.0f);
    EXPECT_FALSE(ui.highContrast());
    RectTransform* stick = game.Get<RectTransform>("Joystick");
    RectTransform* run = game.Get<RectTransform>("Run Button");
    ASSERT_TRUE(stick && run);
    EXPECT_EQ(stick->anchorMin().x, 0.0f);
    game.Tap("Ler e Jogar");
    game.Tap("Letras");
    game.Tap("Contraste");
    game.Tap("Controle");
    // The settings have one frame to reach the canvas and the controls.
    game.Frames(1);
    EXPECT_EQ(ui.interfaceScale(), InterfaceSettings::kScales[1]);
    EXPECT_TRUE(ui.highContrast());
    // Changing sides mirrors the layout: the stick's anchor goes from the left edge (0) to the
    // right edge (1) and its offset from 140 to -140, so it keeps the same distance from its edge.
    // The run button takes the side the stick has left.
    EXPECT_EQ(stick->anchorMin().x, 1.0f);
    EXPECT_EQ(stick->anchoredPosition().x, -140.0f);
    EXPECT_EQ(run->anchorMin().x, 0.0f);
    EXPECT_EQ(run->pivot().x, 0.0f);
    // Going back must restore the first offset exactly, which shows that the mirroring does not
    // add up over several changes.
    game.Tap("Controle");
    game.Frames(1);
    EXPECT_EQ(stick->anchorMin().x, 0.0f);
    EXPECT_EQ(stick->anchoredPosition().x, 140.0f);
}

TEST_F(AccessSettingsPanelTest, TheVoiceSliderSetsTheVoicesVolume) {
    game.Tap("Ler e Jogar");
    Slider* voice = game.Get<Slider>("Voz");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->value(), 1.0f);
    // The value has to arrive in two places: the stored setting, and the speech module that uses
    // it.
    voice->SetValue(0.3f);
    game.Frames(2);
    EXPECT_FLOAT_EQ(AccessSettings::VoiceVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Speech::Volume(), 0.3f);
    ASSERT_TRUE(PlayerPrefs::WaitForWrites());
    // After the reset 0.3 can only come from the stored settings, since the default is 1.
    StaticState::ResetAll();
    EXPECT_FLOAT_EQ(AccessSettings::VoiceVolume(), 0.3f);
}

TEST(AccessSettings, DefaultsReadAloudAndPlayAsWrittenAndDamagedValuesReadAsThem) {
    GameHarness game;
    EXPECT_TRUE(AccessSettings::ReadToMe());
    EXPECT_FALSE(AccessSettings::CalmMode());
    EXPECT_EQ(AccessSettings::TextSize(), 0);
    EXPECT_FLOAT_EQ(AccessSettings::VoiceVolume(), 1.0f);
    // A size beyond the range is held to the last index, whatever its fraction. A NaN compares
    // false with both ends of a range, so clamping by comparison alone would let it through; it
    // has to read as the default instead, which is full volume and reading aloud on.
    PlayerPrefs::SetFloat(AccessSettings::kTextSizeKey, 7.6f);
    PlayerPrefs::SetFloat(AccessSettings::kVoiceVolumeKey, std::nanf(""));
    PlayerPrefs::SetFloat(AccessSettings::kReadToMeKey, std::nanf(""));
    EXPECT_EQ(AccessSettings::TextSize(), AccessSettings::kTextSizes - 1);
    EXPECT_FLOAT_EQ(AccessSettings::VoiceVolume(), 1.0f);
    EXPECT_TRUE(AccessSettings::ReadToMe());
}

}  // namespace
}  // namespace cid::test
