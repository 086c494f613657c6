#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "UiTestWorld.h"

namespace cid::test {
namespace {

TEST(UiSlider, ValueStaysInRangeAndTellsOnlyRealChanges) {
    UiTestWorld ui;
    GameObject& canvas = ui.AddCanvas("Canvas");
    GameObject& bar = ui.AddImage("Bar", canvas, 100, 100, 200, 20);
    GameObject& fill = ui.AddBox("Fill", bar, 0, 0, 0, 0);
    auto& slider = bar.AddComponent<Slider>();
    slider.fillRect = Handle<RectTransform>(fill.GetComponent<RectTransform>());
    std::vector<float> told;
    slider.onValueChanged.AddListener([&](float v) { told.push_back(v); });

    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    slider.SetValue(4.2f);  // rounds to the value it already has
    slider.SetValue(25);
    slider.SetValue(-1);
    slider.SetValueWithoutNotify(7);
    EXPECT_EQ(told, (std::vector<float>{4, 10, 0}));
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(fill.GetComponent<RectTransform>()->anchorMax(), glm::vec2(0.7f, 1.0f));

    // Dragging along it sets the value from the finger's place, clamped at the ends.
    ui.input->feed().TouchDown(0, {150, 110});
    ui.Step();
    EXPECT_EQ(slider.value(), 3);  // 50 of 200 pixels, rounded
    ui.input->feed().TouchMove(0, {400, 300});
    ui.Step();
    EXPECT_EQ(slider.value(), 10);
}

}  // namespace
}  // namespace cid::test
