#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace cid::test {
namespace {

void ExpectRect(const UiRect& r, glm::vec4 expected, const std::string& what) {
    EXPECT_NEAR(r.min.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, expected.z, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, expected.w, 1e-3f) << what;
}

// A corner badge and a bottom bar on a 1280x720 reference canvas, at several screens.
TEST(UiLayout, AnchorsScaleWithTheScreen) {
    struct Case {
        int width, height;
        float match;
        glm::vec4 badge;  // min x, min y, max x, max y in pixels
        glm::vec4 bar;
        bool expand = false;
    };
    const Case cases[] = {
        {1280, 720, 0, {1170, 660, 1270, 710}, {10, 0, 1270, 72}},
        {640, 360, 0, {585, 330, 635, 355}, {5, 0, 635, 36}},
        {1920, 1080, 0, {1755, 990, 1905, 1065}, {15, 0, 1905, 108}},
        // Taller screen matched on width: same scale, the badge keeps to the top corner.
        {1280, 1024, 0, {1170, 964, 1270, 1014}, {10, 0, 1270, 102.4f}},
        // Wider screen matched on height: scale 1, the bar stretches.
        {2560, 720, 1, {2450, 660, 2550, 710}, {10, 0, 2550, 72}},
        // Expand takes the smaller ratio whatever the match: at least the reference both ways.
        {2560, 720, 0, {2450, 660, 2550, 710}, {10, 0, 2550, 72}, true},
        {1280, 1024, 1, {1170, 964, 1270, 1014}, {10, 0, 1270, 102.4f}, true},
    };
    for (const Case& c : cases) {
        UiTestWorld ui(c.width, c.height);
        GameObject& canvas = ui.AddCanvas("Canvas");
        canvas.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
        if (c.expand) canvas.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
        GameObject& badge = ui.AddImage("Badge", canvas, 0, 0, 0, 0);
        auto* b = badge.GetComponent<RectTransform>();
        b->SetAnchors({1, 1}, {1, 1});
        b->SetPivot({1, 1});
        b->SetAnchoredPosition({-10, -10});
        b->SetSizeDelta({100, 50});
        GameObject& bar = ui.AddImage("Bar", canvas, 0, 0, 0, 0);
        auto* r = bar.GetComponent<RectTransform>();
        r->SetAnchors({0, 0}, {1, 0.1f});
        r->SetPivot({0.5f, 0.5f});
        r->SetAnchoredPosition({0, 0});
        r->SetSizeDelta({-20, 0});
        ui.Step();

        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectRect(b->canvasRect(), c.badge, what + " badge");
        ExpectRect(r->canvasRect(), c.bar, what + " bar");
        EXPECT_EQ(ui.HitName(b->canvasRect().center()), "Badge") << what;
        EXPECT_EQ(ui.HitName({c.bar.x + 1, 1}), "Bar") << what;
    }
}

TEST(UiLayout, UnchangedInterfaceIsNotLaidOutAgain) {
    UiTestWorld ui;
    GameObject& canvas = ui.AddCanvas("Canvas");
    GameObject& panel = ui.AddImage("Panel", canvas, 100, 100, 400, 400);
    GameObject& icon = ui.AddImage("Icon", panel, 10, 10, 50, 50);
    ui.Step();
    const auto stamp = icon.transform().changeStamp();
    ui.Step(3);
    EXPECT_EQ(icon.transform().changeStamp(), stamp) << "an unchanged element was placed again";

    // A change above moves what is below it, and only then.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({200, 100});
    ui.Step();
    ExpectRect(icon.GetComponent<RectTransform>()->canvasRect(), {210, 110, 260, 160}, "after the panel moved");

    ui.ui->SetScreen({640, 360, 96});
    ui.Step();
    ExpectRect(icon.GetComponent<RectTransform>()->canvasRect(), {105, 55, 130, 80}, "after the screen shrank");

    // Changes made while a part is hidden show when it comes back.
    panel.SetActive(false);
    ui.Step();
    panel.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    ui.ui->SetScreen({1280, 720, 96});
    ui.Step();
    panel.SetActive(true);
    ExpectRect(ui.ui->HitTest(ui.world, {215, 115})->GetComponent<RectTransform>()->canvasRect(), {210, 110, 260, 160},
               "after coming back");

    // Moved under another parent: laid out in the new one.
    GameObject& other = ui.AddImage("Other", canvas, 900, 500, 100, 100);
    icon.transform().SetParent(&other.transform(), false);
    ui.Step();
    ExpectRect(icon.GetComponent<RectTransform>()->canvasRect(), {910, 510, 960, 560}, "after changing parent");
    icon.transform().SetParent(&panel.transform());
    ui.Step();
    ExpectRect(icon.GetComponent<RectTransform>()->canvasRect(), {910, 510, 960, 560}, "after keeping its place");
}

TEST(UiLayout, TransformPlacesAndScalesElements) {
    UiTestWorld ui;
    GameObject& canvas = ui.AddCanvas("Canvas");
    GameObject& slot = ui.AddImage("Slot", canvas, 0, 0, 80, 80);
    slot.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    slot.GetComponent<RectTransform>()->SetAnchoredPosition({640, 340});
    GameObject& button = ui.AddBox("Button", slot, 0, 0, 40, 40);
    auto* rect = button.GetComponent<RectTransform>();
    ui.Step();
    // The Transform holds the pivot relative to the parent's pivot (its centre here).
    EXPECT_EQ(glm::vec2(button.transform().localPosition()), glm::vec2(-40, -40));

    // Game code moving the Transform moves the element.
    button.transform().SetLocalPosition({0, 20, 0});
    ui.Step();
    ExpectRect(rect->canvasRect(), {640, 360, 680, 400}, "moved through its Transform");
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(40, 60));

    // Scale resizes the element and its children about its pivot.
    slot.transform().SetLocalScale({2, 2, 1});
    ui.Step();
    ExpectRect(slot.GetComponent<RectTransform>()->canvasRect(), {560, 260, 720, 420}, "scaled slot");
    ExpectRect(rect->canvasRect(), {640, 380, 720, 460}, "child of the scaled slot");

    // A copy placed at a position before its first layout keeps that position.
    GameObject& placed = ui.world.CreateObject("Placed", &canvas.transform());
    placed.transform().SetLocalPosition({100, 50, 0});
    placed.AddComponent<RectTransform>().SetSizeDelta({20, 20});
    ui.Step();
    ExpectRect(placed.GetComponent<RectTransform>()->canvasRect(), {730, 400, 750, 420}, "placed copy");
}

}  // namespace
}  // namespace cid::test
