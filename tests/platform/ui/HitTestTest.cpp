/*
 * Checks which element a touch at a given point reaches when canvases, siblings, parents and
 * children overlap. The fixture lays out one crowded screen and steps the world once, then tests
 * ask for the name of the element hit, with an empty name for none. Further tests build their own
 * worlds: a window whose inner canvas sorts by itself and can turn modal, and a canvas standing in
 * the world that needs a projection before touches can reach it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiProjection.h"
#include "UiTestWorld.h"

namespace cid::test {
namespace {

// One screen holding every case; each row taps a point and names what it hits.
class UiHitTest : public testing::Test {
protected:
    void SetUp() override {
        // Made before "Main" but drawn over it by its higher order.
        GameObject& popup = ui.AddCanvas("Popup", 5);
        // Covers 250 to 350 both ways, so (260, 260) lies in Back, Front and Dialog at once and
        // the canvas order has to decide.
        ui.AddImage("Dialog", popup, 250, 250, 100, 100);

        GameObject& main = ui.AddCanvas("Main");
        ui.AddImage("Back", main, 100, 100, 200, 200);
        ui.AddImage("Front", main, 150, 150, 200, 200);

        // Children are placed from the panel's lower left corner: Icon at (20, 20) covers 520 to
        // 570 across and 120 to 170 up, which holds the point (530, 130).
        GameObject& panel = ui.AddImage("Panel", main, 500, 100, 300, 300);
        ui.AddImage("Icon", panel, 20, 20, 50, 50);
        ui.AddImage("Ghost", panel, 100, 20, 50, 50).GetComponent<Image>()->raycastTarget = false;
        ui.AddImage("Hidden", panel, 200, 20, 50, 50).SetActive(false);
        ui.AddImage("Off", panel, 20, 200, 50, 50).GetComponent<Image>()->SetEnabled(false);

        // Floor reaches 20 units past Closed on the left and below and lies under all of it, so a
        // touch that passes through the inactive box has something to land on.
        ui.AddImage("Floor", main, 880, 80, 300, 300);
        GameObject& closed = ui.AddBox("Closed", main, 900, 100, 200, 200);
        ui.AddImage("InClosed", closed, 0, 0, 200, 200);
        closed.SetActive(false);

        // Starts 20 units before Greyed both ways: (990, 490) hits this one alone, while (1050,
        // 550) lies in both.
        ui.AddImage("Under", main, 980, 480, 200, 200);
        GameObject& greyed = ui.AddImage("Greyed", main, 1000, 500, 100, 100);
        greyed.AddComponent<Button>().interactable = false;

        GameObject& ok = ui.AddImage("Ok", main, 100, 500, 200, 80);
        ok.AddComponent<Button>();
        GameObject& label = ui.AddBox("Label", ok, 0, 0, 200, 80);
        label.AddComponent<Text>().text = "OK";

        // Has the same default order as Main, so being made later is what puts Badge over Back.
        GameObject& later = ui.AddCanvas("Later");
        ui.AddImage("Badge", later, 110, 110, 20, 20);
        // The step lays the elements out; the hit tests need their rectangles.
        ui.Step();
    }

    UiTestWorld ui;
};

TEST_F(UiHitTest, TouchHitsTopmostReceiver) {
    struct Case {
        const char* what;
        glm::vec2 point;
        const char* hit;
    };
    const Case cases[] = {
        {"only the earlier sibling", {105, 140}, "Back"},
        {"later sibling over earlier", {200, 200}, "Front"},
        {"edge of an element counts", {350, 200}, "Front"},
        {"just outside every element", {350.5f, 350.5f}, ""},
        {"higher sorting order over scene order", {260, 260}, "Dialog"},
        {"equal order: later canvas on top", {115, 115}, "Badge"},
        {"child over parent", {530, 130}, "Icon"},
        {"not receiving touches: parent gets it", {610, 130}, "Panel"},
        {"inactive element: parent gets it", {710, 130}, "Panel"},
        {"disabled image: parent gets it", {530, 310}, "Panel"},
        {"under an inactive parent: what lies below", {950, 150}, "Floor"},
        {"non-interactable button blocks what is below", {1050, 550}, "Greyed"},
        {"beside the greyed button", {990, 490}, "Under"},
        {"label text over its button", {200, 540}, "Label"},
        {"empty screen", {20, 700}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ui.HitName(c.point), c.hit) << c.what;
}

TEST_F(UiHitTest, HitsFollowActivationAndRemoval) {
    // World::Find does not return inactive objects, so the closed box is looked up through its
    // parent's transform.
    Transform* closed = ui.world.Find("Main")->transform().Find("Closed");
    ASSERT_NE(closed, nullptr);
    closed->gameObject().SetActive(true);
    // No step comes between activating the box and this check, so the hit test must follow the new
    // state at once.
    EXPECT_EQ(ui.HitName({950, 150}), "InClosed");

    ui.world.Destroy(*ui.world.Find("Front"));
    // Destroying is followed by a step before the check; (200, 200) was in both images, so Back is
    // what remains there.
    ui.Step();
    EXPECT_EQ(ui.HitName({200, 200}), "Back");
}

// A window on the scene's canvas that overrides the sorting: over a canvas of higher
// order (a tracker) and over the siblings that come after it, in drawing and touches.
TEST(UiModalWindow, InnerCanvasDrawsAndTakesTouchesAtItsOwnOrder) {
    UiTestWorld ui;
    GameObject& tracker = ui.AddCanvas("Tracker", 10);
    ui.AddImage("Tracker List", tracker, 0, 0, 400, 400);
    GameObject& main = ui.AddCanvas("Main");
    GameObject& window = ui.AddImage("Window", main, 100, 100, 600, 400);
    // The window is still a child of Main, but with the override it and its children sort at 50,
    // above Tracker's 10.
    Canvas& modal = window.AddComponent<Canvas>();
    modal.overrideSorting = true;
    modal.sortingOrder = 50;
    ui.AddImage("Close", window, 10, 10, 100, 60).AddComponent<Button>();
    ui.AddImage("Side Button", main, 600, 300, 200, 100);
    ui.Step();

    EXPECT_EQ(ui.HitName({150, 150}), "Close") << "over the tracker's canvas";
    EXPECT_EQ(ui.HitName({300, 300}), "Window");
    EXPECT_EQ(ui.HitName({650, 350}), "Window") << "over a later sibling";
    EXPECT_EQ(ui.HitName({750, 350}), "Side Button");
    std::vector<std::string> drawn;
    // The list runs from back to front. Side Button comes first although it was made last, because
    // Main's own order is below both 10 and 50.
    for (const UiDrawItem& item : ui.ui->layout().drawList()) drawn.push_back(item.graphic->gameObject().name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Side Button", "Tracker List", "Window", "Close"}));

    // The point (750, 350) is outside the window, whose right edge is at 700, so before this the
    // touch went to Side Button.
    modal.modal = true;
    ui.Step();
    EXPECT_EQ(ui.HitName({750, 350}), "Window") << "a modal window takes the touches that miss it";
    EXPECT_EQ(ui.HitName({1200, 700}), "Window");
    EXPECT_EQ(ui.HitName({150, 150}), "Close");
    window.SetActive(false);
    ui.Step();
    EXPECT_EQ(ui.HitName({750, 350}), "Side Button") << "closed, it holds nothing";
    window.SetActive(true);

    modal.modal = false;
    modal.overrideSorting = false;
    ui.Step();
    // Without the override the window falls back to Main's order, below Tracker, whose list covers
    // 0 to 400.
    EXPECT_EQ(ui.HitName({150, 150}), "Tracker List") << "without the override it draws in its place";
    EXPECT_EQ(ui.HitName({650, 350}), "Side Button");
}

// A camera looking down -z whose screen pixels are world units.
UiProjection StraightDown() {
    // The first function turns a screen point into a ray that starts at z 100, the second turns a
    // world point back into pixels by dropping z. Both return true, so neither ever reports a
    // point it cannot project.
    return {[](glm::vec2 p, glm::vec3& origin, glm::vec3& direction) {
                origin = {p, 100.0f};
                direction = {0, 0, -1};
                return true;
            },
            [](const glm::vec3& w, glm::vec2& p) {
                p = glm::vec2(w);
                return true;
            }};
}

TEST(UiWorldCanvas, ElementsHitInTheirOwnPlaneBelowOverlays) {
    UiTestWorld ui;
    GameObject& board = ui.world.CreateObject("World Canvas");
    board.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    board.AddComponent<RectTransform>().SetSizeDelta({2000, 2000});

    // Placed like a copy made at a world position under the canvas.
    GameObject& leak = ui.world.CreateObject("Leak", &board.transform());
    // The position is set before the RectTransform exists and must survive its first layout.
    // Centred on 100 with size 50, Leak covers 75 to 125, so 110 hits and 130 misses.
    leak.transform().SetPosition({100, 100, 0});
    leak.AddComponent<RectTransform>().SetSizeDelta({50, 50});
    leak.AddComponent<Image>();
    int clicks = 0;
    leak.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    GameObject& tilted = ui.world.CreateObject("Tilted", &board.transform());
    tilted.transform().SetPosition({300, 300, 0});
    // The tilt about x shortens the height seen from above to 100 * cos(60°) = 50, so it covers
    // 275 to 325 in y: 320 hits and 340 misses.
    tilted.transform().SetLocalEulerAngles({60, 0, 0});
    tilted.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    tilted.AddComponent<Image>();

    GameObject& hud = ui.AddCanvas("Hud");
    ui.AddImage("Over", hud, 700, 700, 100, 100);
    // Lies wholly behind Over on the screen, so both contain (750, 750).
    GameObject& far = ui.world.CreateObject("Far", &board.transform());
    far.transform().SetPosition({750, 750, 0});
    far.AddComponent<RectTransform>().SetSizeDelta({50, 50});
    far.AddComponent<Image>();
    ui.Step();

    EXPECT_EQ(ui.HitName({110, 110}), "") << "no camera, no touches for a canvas in the world";
    ui.ui->SetProjection(StraightDown());
    EXPECT_EQ(ui.HitName({110, 110}), "Leak");
    EXPECT_EQ(ui.HitName({130, 110}), "");
    EXPECT_EQ(ui.HitName({300, 320}), "Tilted");
    EXPECT_EQ(ui.HitName({300, 340}), "") << "tilted by 60 degrees, it covers half its height";
    EXPECT_EQ(ui.HitName({750, 750}), "Over") << "screen overlays are over the world";

    ui.ui->Click("Leak");
    ui.Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace cid::test
