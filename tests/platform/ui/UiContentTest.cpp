// An interface written as content, played by an input script: the path the headless
// runner takes with --input and --dump.

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/DescribeInterface.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScriptedInput.h"

namespace cid::test {

// Counts clicks that arrive through content. DeclareFields publishes Hit under its name, which is
// how the onClick entry {target: Counter, method: Hit} in the scene finds the method to call.
class ClickCounter : public Behaviour {
public:
    static void DeclareFields(FieldSet<ClickCounter>& f) { f.Method("Hit", &ClickCounter::Hit); }
    void Hit() { ++hits; }
    int hits = 0;
};
// Makes the type known by name, so that the scene can create it with type: ClickCounter.
CID_REGISTER_COMPONENT(ClickCounter);

namespace {

// The joystick covers 40 to 240 both ways, so its centre is at (140, 140) and its radius is 100.
// Its handle and the button's target are given by object name, and Counter is written after the
// button that refers to it, so names must resolve whatever the order.
constexpr const char* kHud = R"(scene: Hud
objects:
  - name: Main Canvas
    components:
      - type: Canvas
        matchWidthOrHeight: 0.5
      - type: RectTransform
    children:
      - name: Joystick
        tag: GameController
        components:
          - type: RectTransform
            anchorMin: [0, 0]
            anchorMax: [0, 0]
            pivot: [0, 0]
            anchoredPosition: [40, 40]
            sizeDelta: [200, 200]
          - type: Image
            color: "#FFFFFF80"
          - type: Joystick
            handle: Handle
        children:
          - name: Handle
            components:
              - type: RectTransform
                sizeDelta: [80, 80]
              - type: Image
                color: [0.6, 0.07, 0.07, 0.95]
      - name: "Botão Ação"
        components:
          - type: RectTransform
            anchorMin: [1, 0]
            anchorMax: [1, 0]
            pivot: [1, 0]
            anchoredPosition: [-40, 40]
            sizeDelta: [160, 80]
          - type: Image
            sprite: action
          - type: Button
            onClick:
              - {target: Counter, method: Hit}
        children:
          - name: Label
            components:
              - type: RectTransform
                anchorMin: [0, 0]
                anchorMax: [1, 1]
                sizeDelta: [0, 0]
              - type: Text
                text: "Agir"
                fontSize: 24
                alignment: MiddleCenter
                raycastTarget: false
  - name: Counter
    components:
      - type: ClickCounter
)";

TEST(UiContent, ScriptDragsTheJoystickAndClicksAButtonOfALoadedScene) {
    UiTestWorld ui;
    ContentLibrary library;
    const SceneDesc* scene = library.LoadSceneFromString(kHud, "hud.yaml");
    ASSERT_NE(scene, nullptr);
    ObjectBuilder::BuildScene(ui.world, *scene);

    InputScript script;
    std::vector<ContentProblem> errors;
    // Each line starts with the frame it is played in. The click names its target instead of a
    // point, in quotes because the name has a space. No line ends touch 0, so the stick is still
    // held when its values are described below.
    ASSERT_TRUE(script.Parse("1 touch 0 began 140 140\n"
                             "2 touch 0 moved 190 140\n"
                             "4 click \"Botão Ação\"\n",
                             "hud.input", errors));
    // The parsed script is moved into the source, and the source into the input, so script must
    // not be used after this.
    ui.input->AddSource(std::make_unique<ScriptedInput>(std::move(script)));
    // Three steps play the press and the move but not yet the click of frame 4. The finger is 50
    // units right of the centre: 50 / 100 = 0.5.
    ui.Step(3);
    const Joystick& stick = *ui.world.FindWithTag("GameController")->GetComponent<Joystick>();
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    // The knob's image was found through the name Handle, and its colour shows it is the one from
    // the content.
    EXPECT_EQ(stick.handleImage()->color, Color(0.6f, 0.07f, 0.07f, 0.95f));
    ui.Step(2);
    EXPECT_EQ(ui.world.Find("Counter")->GetComponent<ClickCounter>()->hits, 1);

    std::vector<std::pair<std::string, std::string>> props;
    // The calls add to the same list, so their order here sets the order expected below.
    DescribeInterface(*ui.world.Find("Botão Ação"), props);
    DescribeInterface(*ui.world.Find("Label"), props);
    DescribeInterface(*ui.world.Find("Joystick"), props);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Button.interactable", "true"},
        {"Text.text", "\"Agir\""},
        {"Joystick.horizontal", "0.5"},
        {"Joystick.vertical", "0"},
    };
    // Compares the whole list, so an extra property, such as one for a plain Image, would fail
    // too.
    EXPECT_EQ(props, expected);
}

}  // namespace
}  // namespace cid::test
