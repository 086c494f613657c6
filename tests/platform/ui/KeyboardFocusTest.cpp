// The keyboard reaches the buttons a tap could press: Tab and Shift+Tab move the focus
// in drawing order past buttons that are switched off or under a panel, Return clicks
// the focused one, an element held down rather than clicked is held while the key is,
// and the label listener hears of each element the focus comes to.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Holds a screen with two buttons the keyboard can reach, Um and Dois, and two it must skip. The
// label listener's calls are collected in heard, so a test can check the order in which elements
// were announced as well as where the focus ended up.
class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Um hides itself when clicked, which lets a test see the click. Coberto is 100 by 60 and
        // Painel, 200 by 200 around the same centre, is drawn after it, so no tap could reach the
        // button.
        ASSERT_TRUE(game.Scene(R"(scene: Teclas
objects:
  - name: Tela
    components:
      - {type: RectTransform}
      - {type: Canvas}
    children:
      - name: Um
        components:
          - {type: RectTransform, anchoredPosition: [-300, 0], sizeDelta: [100, 60]}
          - {type: Image}
          - {type: Button, onClick: [{target: Um, method: SetActive, argument: false}]}
      - name: Apagado
        components:
          - {type: RectTransform, anchoredPosition: [-150, 0], sizeDelta: [100, 60]}
          - {type: Image}
          - {type: Button, interactable: false}
      - name: Dois
        components:
          - {type: RectTransform, anchoredPosition: [0, 0], sizeDelta: [100, 60]}
          - {type: Image}
          - {type: Button}
      - name: Coberto
        components:
          - {type: RectTransform, anchoredPosition: [300, 0], sizeDelta: [100, 60]}
          - {type: Image}
          - {type: Button}
      - name: Painel
        components:
          - {type: RectTransform, anchoredPosition: [300, 0], sizeDelta: [200, 200]}
          - {type: Image}
)"));
        ui = &game.world().Get<UiModule>();
        ui->SetLabelListener([this](GameObject& b) { heard.push_back(b.name()); });
        game.Frames(1);
    }
    // Holds the key over one frame and lets it go in the next, so every call is a full press and
    // two presses of the same key stay separate. Shift goes down before the key and up after it,
    // so it is held when the key arrives.
    void Press(const char* key, bool shift = false) {
        if (shift) game.feed().KeyDown("left shift");
        game.feed().KeyDown(key);
        game.Frames(1);
        game.feed().KeyUp(key);
        if (shift) game.feed().KeyUp("left shift");
        game.Frames(1);
    }
    // Gives an empty name when nothing has the focus, which keeps the comparisons free of null
    // checks.
    std::string Focused() const { return ui->keyboardFocus() ? ui->keyboardFocus()->name() : ""; }

    GameHarness game;
    UiModule* ui = nullptr;
    std::vector<std::string> heard;
};

TEST_F(KeyboardFocusTest, TabGoesRoundTheButtonsATapCouldPressAndReturnClicks) {
    EXPECT_EQ(Focused(), "");
    Press("tab");
    EXPECT_EQ(Focused(), "Um");
    Press("tab");
    EXPECT_EQ(Focused(), "Dois");
    Press("tab");
    // Apagado and Coberto are passed over, so the tab after Dois wraps to the first button.
    EXPECT_EQ(Focused(), "Um") << "round again";
    // Going back from the first button wraps to the last one a tap could press, which is Dois and
    // not Coberto.
    Press("tab", true);
    EXPECT_EQ(Focused(), "Dois");
    EXPECT_EQ(heard, (std::vector<std::string>{"Um", "Dois", "Um", "Dois"}));
    // The focus is on Dois here, so one more tab brings it to Um before Return clicks it.
    Press("tab");
    Press("return");
    EXPECT_FALSE(game.world().Find("Um")) << "clicked, it hid itself";
    // The focus does not stay on a hidden element, nor jump to another by itself; the next tab
    // finds the one button left.
    EXPECT_EQ(Focused(), "");
    Press("tab");
    EXPECT_EQ(Focused(), "Dois");
}

TEST_F(KeyboardFocusTest, TheArrowsMoveAFocusedSliderByATenth) {
    ASSERT_TRUE(game.Build(R"(scene: Volume
objects:
  - name: Tela 3
    components:
      - {type: RectTransform}
      - {type: Canvas, sortingOrder: 5}
    children:
      - name: Volume
        components:
          - {type: RectTransform, anchoredPosition: [0, 200], sizeDelta: [300, 30]}
          - {type: Image}
          - {type: Slider}
)"));
    game.Frames(1);
    Slider* volume = game.Get<Slider>("Volume");
    ASSERT_NE(volume, nullptr);
    volume->SetValue(0.5f);
    // Tabs until the slider has the focus instead of relying on its place in the order. The limit
    // of five keeps a slider that is never reached from hanging the test, and the assertion after
    // it reports that case.
    for (int i = 0; i < 5 && Focused() != "Volume"; ++i) Press("tab");
    ASSERT_EQ(Focused(), "Volume");
    Press("right");
    EXPECT_FLOAT_EQ(volume->value(), 0.6f);
    Press("left");
    // Two steps down from 0.6 give 0.4, so the arrows work both ways from the current value.
    Press("left");
    EXPECT_FLOAT_EQ(volume->value(), 0.4f);
}

TEST_F(KeyboardFocusTest, AnElementHeldDownIsHeldWhileTheKeyIs) {
    ASSERT_TRUE(game.Build(R"(scene: Segurar
objects:
  - name: Tela 2
    components:
      - {type: RectTransform}
      - {type: Canvas, sortingOrder: 5}
    children:
      - name: Vazamento
        components:
          - {type: RectTransform, anchoredPosition: [0, -200], sizeDelta: [100, 100]}
          - {type: Image}
          - {type: EventTrigger}
)"));
    game.Frames(1);
    int downs = 0, ups = 0;
    auto* trigger = game.Get<EventTrigger>("Vazamento");
    ASSERT_NE(trigger, nullptr);
    trigger->pointerDown.AddListener(Handle<Behaviour>(*trigger), [&](const PointerEvent&) { ++downs; });
    trigger->pointerUp.AddListener(Handle<Behaviour>(*trigger), [&](const PointerEvent&) { ++ups; });
    for (int i = 0; i < 5 && Focused() != "Vazamento"; ++i) Press("tab");
    ASSERT_EQ(Focused(), "Vazamento");
    // The key stays down for ten frames, and a single pointer-down with no pointer-up shows that
    // holding neither repeats the press nor ends it early.
    game.feed().KeyDown("space");
    game.Frames(10);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    // The release of the key is what sends the pointer-up.
    game.feed().KeyUp("space");
    game.Frames(2);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace cid::test
