/*
 * Checks that a joystick turns a finger's place into a direction of length at most 1 and moves its
 * knob to match. Each test builds a small world with the stick in the middle of the screen, feeds
 * touches and steps between them. They cover dragging and release, touches that must not count, a
 * smaller screen, and values set by code that win over the finger.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestWorld.h"
#include "platform/ui/Joystick.h"

namespace cid::test {
namespace {

// A joystick whose 200-unit background is centred at (640, 360) on a 1280x720 canvas.
struct JoystickWorld {
    explicit JoystickWorld(int width = 1280, int height = 720) : ui(width, height) {
        GameObject& canvas = ui.AddCanvas("Canvas");
        GameObject& back = ui.AddImage("Background", canvas, 540, 260, 200, 200);
        back.SetTag("GameController");
        GameObject& knob = ui.world.CreateObject("Handle", &back.transform());
        knob.AddComponent<RectTransform>().SetSizeDelta({80, 80});
        handle = &knob.AddComponent<Image>();
        stick = &back.AddComponent<Joystick>();
        stick->handle = Handle<Image>(handle);
        ui.Step();
    }
    glm::vec2 knobPosition() const { return handle->rectTransform()->anchoredPosition(); }

    UiTestWorld ui;
    Joystick* stick = nullptr;
    Image* handle = nullptr;
};

TEST(Joystick, ValuesFollowADragThatStartedOnTheBackground) {
    JoystickWorld j;
    // The fixture sets only the handle; the background is the image on the stick's own object.
    EXPECT_EQ(j.stick->backgroundImage(), j.ui.world.Find("Background")->GetComponent<Image>());
    EXPECT_EQ(j.stick->handleImage(), j.handle);

    struct Case {
        const char* what;
        glm::vec2 finger;
        glm::vec2 value;
    };
    // The value is the finger's offset from (640, 360) divided by the radius of 100. A vector
    // longer than 1 is cut to length 1 with its direction kept: (1000, 720) gives (3.6, 3.6),
    // which becomes (0.7071, 0.7071).
    const Case cases[] = {
        {"centre", {640, 360}, {0, 0}},
        {"half way right", {690, 360}, {0.5f, 0}},
        {"half way down", {640, 310}, {0, -0.5f}},
        {"on the edge", {740, 360}, {1, 0}},
        {"beyond the edge", {900, 360}, {1, 0}},
        {"beyond the edge diagonally", {1000, 720}, {0.70710678f, 0.70710678f}},
        {"back inside", {615, 385}, {-0.25f, 0.25f}},
    };
    j.ui.input->feed().TouchDown(0, cases[0].finger);
    j.ui.Step();
    for (const Case& c : cases) {
        j.ui.input->feed().TouchMove(0, c.finger);
        j.ui.Step();
        EXPECT_NEAR(j.stick->Horizontal(), c.value.x, 1e-5f) << c.what;
        EXPECT_NEAR(j.stick->Vertical(), c.value.y, 1e-5f) << c.what;
        EXPECT_NEAR(j.knobPosition().x, c.value.x * 100, 1e-3f) << c.what;
        EXPECT_NEAR(j.knobPosition().y, c.value.y * 100, 1e-3f) << c.what;
    }
    // Let go where the value was (-0.25, 0.25), so the zeros below come from the release and not
    // from the finger's place.
    j.ui.input->feed().TouchUp(0, {615, 385});
    j.ui.Step();
    EXPECT_EQ(j.stick->Direction(), glm::vec2(0, 0)) << "release";
    EXPECT_EQ(j.knobPosition(), glm::vec2(0, 0));
}

TEST(Joystick, DragStartedElsewhereOrWhileIgnoringTouchesDoesNothing) {
    JoystickWorld j;
    // The drag ends inside the background, so it is the starting point that rules it out.
    j.ui.Drag({100, 100}, {700, 360});
    EXPECT_EQ(j.stick->Direction(), glm::vec2(0, 0));

    // Greyed out: neither image receives touches.
    j.stick->backgroundImage()->raycastTarget = false;
    // The knob lies over the centre, so it must refuse touches too or the press could still land
    // on it.
    j.handle->raycastTarget = false;
    j.ui.input->feed().TouchDown(0, {640, 360});
    j.ui.Step();
    j.ui.input->feed().TouchMove(0, {700, 360});
    j.ui.Step();
    EXPECT_EQ(j.stick->Direction(), glm::vec2(0, 0));
}

TEST(Joystick, ScalesWithTheScreen) {
    JoystickWorld j(640, 360);  // half size: the background's radius is 50 pixels
    j.ui.input->feed().TouchDown(0, {320, 180});
    j.ui.Step();
    // 25 pixels out of a radius of 50 gives 0.5.
    j.ui.input->feed().TouchMove(0, {345, 180});
    j.ui.Step();
    EXPECT_FLOAT_EQ(j.stick->Horizontal(), 0.5f);
}

TEST(Joystick, SetValuesHoldUntilCleared) {
    JoystickWorld j;
    j.stick->SetOverride({0.5f, 2});
    // Each axis is clamped on its own: 2 becomes 1 and 0.5 stays, though the pair is then longer
    // than 1, unlike a dragged value.
    EXPECT_EQ(j.stick->Direction(), glm::vec2(0.5f, 1));
    j.ui.Drag({640, 360}, {740, 360});
    EXPECT_EQ(j.stick->Direction(), glm::vec2(0.5f, 1)) << "drags are ignored while set";
    j.stick->ClearOverride();
    EXPECT_EQ(j.stick->Direction(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace cid::test
