/*
 * Checks a line-based text format for scripted input and its playback through the UI. Parse turns
 * each line, a frame number followed by a command, into an event, puts the events in frame order
 * and reports bad lines by file and line while keeping the good ones. For playback the script is
 * moved into a ScriptedInput, which is added as a source to the test world's input. Each Step then
 * plays one frame, counted from 1, and the tests read the touches, the stick and the clicks that
 * result.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestWorld.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScriptedInput.h"

namespace cid::test {
namespace {

using Kind = InputScriptEvent::Kind;

TEST(InputScript, ReadsEveryCommand) {
    InputScript script;
    std::vector<ContentProblem> errors;
    // Frame 30 stands before frame 12 on purpose, to show the sorting. The text also has a comment
    // line, a trailing comment, a blank line and one line ending in CR LF, none of which may leave
    // a trace in the events. The \x escapes are the UTF-8 bytes of accented letters.
    ASSERT_TRUE(script.Parse("# a demo\n"
                             "30 joystick 0.5 -1   # walk\n"
                             "12 touch 0 began 640 360\n"
                             "12 touch 0 moved 700.5 360\n"
                             "\n"
                             "14 touch 0 cancelled\n"
                             "40 click \"Bot\xC3\xA3o A\\\"\xC3\xA7\xC3\xA3o\\\"\"\n"
                             "41 axis \"Mouse X\" 2.5\n"
                             "42 key down space\r\n"
                             "43 key up space\n"
                             "44 text \"Ana\\n\"\n"
                             "90 joystick release\n",
                             "demo.input", errors))
        << errors.front().ToString();
    const auto& e = script.events();
    // Twelve lines, less the comment line and the blank one.
    ASSERT_EQ(e.size(), 10u);
    // In frame order, lines of one frame in file order.
    EXPECT_EQ(e[0].frame, 12u);
    EXPECT_EQ(e[0].phase, TouchPhase::Began);
    EXPECT_EQ(e[1].value, glm::vec2(700.5f, 360));
    // The script spells it "cancelled", the enumerator has one l.
    EXPECT_EQ(e[2].phase, TouchPhase::Canceled);
    EXPECT_EQ(e[3].kind, Kind::Joystick);
    EXPECT_EQ(e[3].value, glm::vec2(0.5f, -1));
    EXPECT_EQ(e[3].line, 2);
    EXPECT_EQ(e[4].text, "Bot\xC3\xA3o A\"\xC3\xA7\xC3\xA3o\"");
    EXPECT_EQ(e[5].text, "Mouse X");
    // An axis has a single amount, kept in value.x, with its name in text.
    EXPECT_EQ(e[5].value.x, 2.5f);
    EXPECT_EQ(e[6].kind, Kind::KeyDown);
    // No carriage return is left on the key name, although this line ended in CR LF.
    EXPECT_EQ(e[6].text, "space");
    EXPECT_EQ(e[8].text, "Ana\n");
    EXPECT_EQ(e[9].kind, Kind::JoystickRelease);
    EXPECT_EQ(script.lastFrame(), 90u);
}

TEST(InputScript, BadLinesAreReportedWithTheirLineAndSkipped) {
    const char* source =
        "10 touch 0 began 1 2\n"       // 1: good
        "touch 0 began 1 2\n"          // 2
        "0 click A\n"                  // 3
        "-4 click A\n"                 // 4
        "5 jump\n"                     // 5
        "5 touch 1000 began 1 2\n"     // 6
        "5 touch 0 hover 1 2\n"        // 7
        "5 touch 0 began 1\n"          // 8
        "5 touch 0 began 1 nan\n"      // 9
        "5 joystick 2 0\n"             // 10
        "5 click \"Open\n"             // 11
        "5 click A B\n"                // 12
        "5 key left space\n"           // 13
        "5 axis X 1e99\n"              // 14
        "99999999999999999999 text a\n"  // 15
        "5\n"                          // 16
        "5 focus gained\n"             // 17
        "11 click \"Ok\"\n";           // 18: good
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "a line starts with its frame number (1 or more), not 'touch'"},
        {3, "not '0'"},
        {4, "not '-4'"},
        {5, "unknown command 'jump'"},
        {6, "finger id '1000' is not a whole number from 0 to 999"},
        {7, "unknown touch phase 'hover'"},
        {8, "a touch needs a position"},
        {9, "the touch position is not two numbers"},
        {10, "joystick values must lie within -1..1"},
        {11, "a quoted name is not closed"},
        {12, "'click' takes 1 argument"},
        {13, "'key' takes 'down' or 'up', not 'left'"},
        {14, "axis value '1e99' is not a number"},
        {15, "not '99999999999999999999'"},
        {16, "a frame number needs a command after it"},
        {17, "'focus' takes 'lost', not 'gained'"},
    };
    InputScript script;
    std::vector<ContentProblem> errors;
    EXPECT_FALSE(script.Parse(source, "bad.input", errors));
    // One error for each of the 16 bad lines, no more: a line is given up at its first mistake. It
    // must hold before the loop indexes errors.
    ASSERT_EQ(errors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string prefix = "bad.input:" + std::to_string(expected[i].first) + ": ";
        EXPECT_EQ(errors[i].ToString().rfind(prefix, 0), 0u) << errors[i].ToString();
        EXPECT_NE(errors[i].message.find(expected[i].second), std::string::npos) << errors[i].ToString();
    }
    EXPECT_EQ(script.events().size(), 2u) << "the good lines are kept";
}

TEST(InputScript, MissingFileIsAnError) {
    InputScript script;
    std::vector<ContentProblem> errors;
    // A file that cannot be read is told through the same error list as a bad line, so a caller
    // has one place to look.
    EXPECT_FALSE(script.Load("/nonexistent/dir/play.input", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("cannot be read"), std::string::npos);
}

TEST(ScriptedInput, PlaysTouchesJoystickAndClicksAtTheirFrames) {
    UiTestWorld ui;
    GameObject& canvas = ui.AddCanvas("Canvas");
    GameObject& stickObject = ui.AddImage("Stick", canvas, 0, 0, 200, 200);
    stickObject.SetTag("GameController");
    auto& stick = stickObject.AddComponent<Joystick>();
    GameObject& okObject = ui.AddImage("Ok", canvas, 600, 300, 100, 50);
    int clicks = 0;
    okObject.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    InputScript script;
    std::vector<ContentProblem> errors;
    ASSERT_TRUE(script.Parse("1 touch 2 began 900 100\n"
                             "2 touch 2 ended 900 110\n"
                             "3 joystick 0.5 1\n"
                             "4 click Ok\n"
                             "6 joystick release\n",
                             "play.input", errors));
    // The script is moved away here and must not be read afterwards.
    ui.input->AddSource(std::make_unique<ScriptedInput>(std::move(script)));

    // This reference is kept for the whole test and shows the state after the latest Step.
    const Input& in = ui.input->input();
    ui.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    ui.Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // From (900, 100) to (900, 110): the end of a touch carries its last movement too.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(0, 10));
    ui.Step();
    // No event on frames 4 and 5 mentions the stick, yet it must keep this value until the release
    // at frame 6.
    EXPECT_EQ(stick.Direction(), glm::vec2(0.5f, 1));
    ui.Step();  // frame 4: the tap on "Ok" begins
    EXPECT_EQ(clicks, 0);
    ui.Step();  // frame 5: it ends and clicks
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.5f, 1)) << "held until released";
    ui.Step();
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace cid::test
