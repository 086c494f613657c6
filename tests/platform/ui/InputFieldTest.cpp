/*
 * Checks how a text field gains and loses the focus and what typed characters do to it. The
 * fixture wires a field to the text that shows it and records each text passed to the end-of-edit
 * listener. Typing, keys and touches are queued in the input feed and take effect at the next
 * step, so each test feeds, steps and then looks.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "UiTestWorld.h"

namespace cid::test {
namespace {

class UiInputField : public testing::Test {
protected:
    void SetUp() override {
        GameObject& canvas = ui.AddCanvas("Canvas");
        GameObject& box = ui.AddImage("Name", canvas, 100, 100, 300, 50);
        shown = &ui.AddBox("Shown", box, 0, 0, 300, 50).AddComponent<Text>();
        // The text covers the whole box, so with touches off a tap lands on the box that holds the
        // field.
        shown->raycastTarget = false;
        field = &box.AddComponent<InputField>();
        field->textComponent = Handle<Text>(shown);
        field->characterLimit = 5;
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        ui.AddImage("Elsewhere", canvas, 600, 100, 100, 100);
        ui.Step();
    }

    UiTestWorld ui;
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> ended;
};

TEST_F(UiInputField, TypedTextGoesToTheTappedFieldWithinItsLimit) {
    ui.input->feed().TypeText("ignored");
    ui.Step();
    EXPECT_EQ(field->text(), "") << "typing reaches only a field being edited";

    ui.Tap({150, 120});
    ASSERT_TRUE(field->isFocused());
    ui.input->feed().TypeText("Jo\xC3\xA3o");  // "João": 4 characters, 5 bytes
    ui.Step();
    ui.input->feed().TypeText("\xC3\xA9zz");  // only one more character fits
    ui.Step();
    EXPECT_EQ(field->text(), "Jo\xC3\xA3o\xC3\xA9");
    EXPECT_EQ(shown->text, field->text());

    // Each backspace removes a character, not a byte: é goes with both its bytes, then o.
    ui.input->feed().TypeText("\b\b");
    ui.Step();
    EXPECT_EQ(field->text(), "Jo\xC3\xA3");

    ui.input->feed().KeyDown("return");
    ui.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Jo\xC3\xA3"}));
}

TEST_F(UiInputField, PressElsewhereEndsEditing) {
    ui.Tap({150, 120});
    ui.input->feed().TypeText("Ana");
    ui.Step();
    // The press alone ends editing; no release is fed.
    ui.input->feed().TouchDown(0, {650, 150});
    ui.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
}

}  // namespace
}  // namespace cid::test
