/*
 * Feeds touches to a small interface and checks which element receives them. A touch put into the
 * input feed takes effect when the world is stepped, so each test feeds, steps and then looks at
 * the click count, the event string or the button's state. Other tests call the button's click
 * event directly to check how its listeners are added, removed and skipped. The last ones tap by
 * name or by element, which still goes through the hit test, so a covering element can take the
 * tap.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "UiTestWorld.h"

namespace cid::test {
namespace {

// Three elements in a row, given as left, top, width and height: "Ok" spans x 100 to 300, "Run"
// 500 to 600 and "Plain" 800 to 900. The touch points in the tests are chosen from these boxes.
class UiClickRouting : public testing::Test {
protected:
    void SetUp() override {
        GameObject& canvas = ui.AddCanvas("Canvas");
        GameObject& ok = ui.AddImage("Ok", canvas, 100, 100, 200, 100);
        button = &ok.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // The label covers the whole button, so a tap on "Ok" has to pass from the label to its
        // parent.
        ui.AddBox("Label", ok, 0, 0, 200, 100).AddComponent<Text>().text = "OK";

        GameObject& run = ui.AddImage("Run", canvas, 500, 100, 100, 100);
        trigger = &run.AddComponent<EventTrigger>();
        trigger->pointerDown.AddListener([this](const PointerEvent&) { events += "down "; });
        trigger->pointerUp.AddListener([this](const PointerEvent&) { events += "up "; });

        // Has no listeners and serves as the "elsewhere" that a press or release can land on.
        ui.AddImage("Plain", canvas, 800, 100, 100, 100);
        ui.Step();
    }

    UiTestWorld ui;
    Button* button = nullptr;
    EventTrigger* trigger = nullptr;
    int clicks = 0;
    std::string events;
};

TEST_F(UiClickRouting, ClickNeedsPressAndReleaseOnTheSameElement) {
    struct Case {
        const char* what;
        glm::vec2 from, to;
        int clicks;
    };
    // (850, 150) lies on "Plain", while (50, 600) is outside all three elements.
    const Case cases[] = {
        {"tap", {150, 150}, {150, 150}, 1},
        {"tap on its label reaches the button", {200, 150}, {200, 150}, 1},
        {"drag within the button", {110, 110}, {290, 190}, 1},
        {"press on it, release elsewhere", {150, 150}, {850, 150}, 0},
        {"press elsewhere, release on it", {850, 150}, {150, 150}, 0},
        {"press on it, release on empty screen", {150, 150}, {50, 600}, 0},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the count starts again for each.
        clicks = 0;
        ui.Drag(c.from, c.to);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(button->pressed()) << c.what;
    }
}

TEST_F(UiClickRouting, PressedStateLastsUntilRelease) {
    ui.input->feed().TouchDown(0, {150, 150});
    ui.Step();
    EXPECT_TRUE(button->pressed());
    // The finger is now over "Plain" but still down.
    ui.input->feed().TouchMove(0, {850, 150});
    ui.Step();
    EXPECT_TRUE(button->pressed()) << "the release, not leaving, ends a press";
    // A negative time means that the button has not been released so far.
    EXPECT_LT(button->releasedAt(), 0) << "never let go yet";
    ui.input->feed().TouchUp(0, {850, 150});
    ui.Step();
    // An exact comparison works because the release is handled within the frame just stepped,
    // whose time has not moved on since.
    EXPECT_FALSE(button->pressed());
    // The moment it was let go starts the bounce it is drawn with.
    EXPECT_EQ(button->releasedAt(), ui.world.time().unscaledTime);
}

TEST_F(UiClickRouting, NonInteractableButtonSwallowsTheTap) {
    button->interactable = false;
    ui.Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
    EXPECT_LT(button->releasedAt(), 0) << "a greyed-out button does not bounce";
    // The refused tap must leave nothing behind that spoils the next one.
    button->interactable = true;
    ui.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClickRouting, PointerDownAndUpReachTheHeldElement) {
    ui.input->feed().TouchDown(3, {550, 150});
    ui.Step();
    EXPECT_EQ(events, "down ");
    ui.input->feed().TouchMove(3, {50, 600});
    // Two frames held outside the element must add no event of their own.
    ui.Step(2);
    ui.input->feed().TouchUp(3, {50, 600});
    ui.Step();
    EXPECT_EQ(events, "down up ") << "the release goes to the pressed element wherever it happens";

    events.clear();
    ui.input->feed().TouchDown(4, {550, 150});
    ui.Step();
    // A cancelled touch also ends the press, so the listener gets its "up" and is not left
    // waiting.
    ui.input->feed().TouchCancel(4);
    ui.Step();
    EXPECT_EQ(events, "down up ");
}

// Each finger keeps its own press: finger 1 clicks "Ok" while finger 0 still holds "Run", whose
// "up" comes only when finger 0 lifts.
TEST_F(UiClickRouting, TwoFingersPressTwoElementsAtOnce) {
    ui.input->feed().TouchDown(0, {550, 150});
    ui.input->feed().TouchDown(1, {150, 150});
    ui.Step();
    ui.input->feed().TouchUp(1, {150, 150});
    ui.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, "down ");
    ui.input->feed().TouchUp(0, {550, 150});
    ui.Step();
    EXPECT_EQ(events, "down up ");
}

TEST_F(UiClickRouting, ListenersAreRemovedByIdOrOwnerAndSkippedOnceTheOwnerIsGone) {
    GameObject& a = ui.world.CreateObject("A");
    GameObject& b = ui.world.CreateObject("B");
    Behaviour& ownerA = a.AddComponent<Text>();
    Behaviour& ownerB = b.AddComponent<Text>();
    std::string calls;
    // An owner ties the listener to a component's life; the returned id removes this one listener,
    // even though its owner has another.
    const ListenerId first = button->onClick.AddListener(Handle<Behaviour>(ownerA), [&] { calls += "a1 "; });
    button->onClick.AddListener(Handle<Behaviour>(ownerA), [&] { calls += "a2 "; });
    button->onClick.AddListener(Handle<Behaviour>(ownerB), [&] { calls += "b "; });
    button->Click();
    // Listeners run in the order they were added.
    EXPECT_EQ(calls, "a1 a2 b ");

    calls.clear();
    button->onClick.RemoveListener(first);
    button->Click();
    EXPECT_EQ(calls, "a2 b ");

    calls.clear();
    button->onClick.RemoveListeners(Handle<Behaviour>(ownerA));
    // Nobody removes the listener of B by hand. After the step its owner is gone, which is enough
    // to silence it.
    ui.world.Destroy(b);
    ui.Step();
    button->Click();
    EXPECT_EQ(calls, "");
    // The count shows that the dead owner's listener has left the list and is not merely skipped.
    EXPECT_EQ(button->onClick.listenerCount(), 1u) << "only the fixture's own listener is left";
}

TEST_F(UiClickRouting, ListenersChangedDuringAClickWaitForTheNext) {
    std::string calls;
    // Declared before the lambda that captures it by reference; it holds the real id by the time
    // the click runs.
    ListenerId self = 0;
    self = button->onClick.AddListener([&] {
        calls += "once ";
        // Changes the list while it is being walked: "after" must still run, and "added" must wait
        // for the next click.
        button->onClick.RemoveListener(self);
        button->onClick.AddListener([&] { calls += "added "; });
    });
    button->onClick.AddListener([&] { calls += "after "; });
    button->Click();
    EXPECT_EQ(calls, "once after ");
    calls.clear();
    button->Click();
    // "once" has removed itself, and since it ran only one time there is a single "added".
    EXPECT_EQ(calls, "after added ");
}

TEST_F(UiClickRouting, ClickByNameGoesThroughTheHitTest) {
    Log::Clear();
    ui.ui->Click("Ok");
    ui.Step(2);
    EXPECT_EQ(clicks, 1);
    // A tap that reaches its target logs no warning.
    EXPECT_FALSE(Log::Contains("click on"));

    // Covered by a later element: the cover takes the tap and a warning says so.
    GameObject& cover = ui.AddImage("Cover", *ui.world.Find("Canvas"), 0, 0, 400, 400);
    // The tap aims at the middle of "Ok": 100 + 200 / 2 = 200 and 100 + 100 / 2 = 150. The cover
    // spans 0 to 400 both ways, so it contains that point.
    ui.ui->Click("Ok");
    ui.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Log::Contains("click on \"Ok\" at (200, 150) reached \"Cover\", which takes no taps"));
    // Removed so that the next warning can only come from the button being switched off.
    ui.world.Destroy(cover);

    Log::Clear();
    button->interactable = false;
    ui.ui->Click("Ok");
    ui.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Log::Contains("click on \"Ok\": the button is not interactable"));

    ui.ui->Click("Nowhere");
    ui.Step(2);
    EXPECT_TRUE(Log::Contains("click on \"Nowhere\": no active interface element with that name is on screen"));
}

// An element found some other way (by its label, by its place in a list) is tapped
// itself, even where another element shares its name; TapReceiver tells beforehand
// what the finger would reach.
TEST_F(UiClickRouting, ClickOnAnElementTapsThatOneAndTapReceiverForetellsIt) {
    GameObject& canvas = *ui.world.Find("Canvas");
    // Same name as the fixture's button but another place, so only a tap on the element itself can
    // tell the two apart.
    GameObject& twin = ui.AddImage("Ok", canvas, 500, 400, 200, 100);
    int twinClicks = 0;
    twin.AddComponent<Button>().onClick.AddListener([&] { ++twinClicks; });
    ui.Step();

    glm::vec2 point(0.0f);
    EXPECT_EQ(ui.ui->TapReceiver(ui.world, twin, point), &twin);
    // The call also fills in the point that would be touched, the middle of the twin: 500 + 100
    // and 400 + 50.
    EXPECT_EQ(point, glm::vec2(600, 450));
    ui.ui->Click(twin);
    ui.Step(2);
    EXPECT_EQ(twinClicks, 1);
    // The first "Ok" stays untouched, so the name played no part.
    EXPECT_EQ(clicks, 0);

    GameObject& label = *ui.world.Find("Label");
    EXPECT_EQ(ui.ui->TapReceiver(ui.world, label, point), &button->gameObject()) << "a label's tap goes to its button";
    // Spans x 450 to 850 and y 350 to 650, which includes the twin's middle. The answer changes
    // without a frame in between.
    GameObject& cover = ui.AddImage("Cover", canvas, 450, 350, 400, 300);
    EXPECT_EQ(ui.ui->TapReceiver(ui.world, twin, point), nullptr) << "the cover takes no taps";
    // The cover goes first, so that the null below is due to the twin being inactive and not to
    // being covered.
    cover.SetActive(false);
    twin.SetActive(false);
    EXPECT_EQ(ui.ui->TapReceiver(ui.world, twin, point), nullptr) << "not on screen";
}

}  // namespace
}  // namespace cid::test
