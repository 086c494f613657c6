// The enlarged map's camera: one-finger pans and two-finger pinches, within limits.

#include <gtest/gtest.h>

#include "game/map/MinimapIconScript.h"
#include "game/map/MoveMapCamera.h"
#include "game/map/ObjectiveIconFollow.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

constexpr const char* kScene = R"(scene: Mapa
objects:
  - name: Map Camera
    position: [0, 200, 0]
    components:
      - type: Camera
        orthographic: true
        orthographicSize: 100
      - type: MoveMapCamera
        touchSensitivity: 1.5
        zoomSpeed: 0.5
        movementSpeed: 2.5
        maxSize: 150
        minSize: 40
        maxXPos: 35
        minXPos: -450
        maxZPos: 300
        minZPos: -230
  - name: Minimap
    components:
      - type: MinimapIconScript
        primaryIconTemplate: Objetivo Icone
  - name: Hospital
    tag: PrimaryObjective
)";

class MoveMapCameraTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        // The scene names this template as primaryIconTemplate, so it is registered before the
        // scene is built. A failed assertion here ends SetUp and keeps the test body from running
        // with null pointers.
        ASSERT_TRUE(Template("template: Objetivo Icone\ncomponents:\n  - type: ObjectiveIconFollow\n"));
        ASSERT_TRUE(Build(kScene));
        mapCamera = Find("Map Camera");
        camera = mapCamera->GetComponent<Camera>();
        mover = mapCamera->GetComponent<MoveMapCamera>();
        Frames();
    }

    glm::vec3 At() const { return mapCamera->transform().position(); }

    // One finger down, then moved by `movement` in the next frame.
    void Drag(glm::vec2 movement) {
        // The touch gets a frame of its own before it moves, so the whole movement falls into one
        // frame and the per-frame cap applies to it once.
        const glm::vec2 start(500, 300);
        feed().TouchDown(0, start);
        Frames();
        feed().TouchMove(0, start + movement);
        Frames();
        feed().TouchUp(0, start + movement);
        Frames();
        Frames();
    }

    // Two fingers down `from` apart, then `to` apart in the next frame.
    void Pinch(float from, float to) {
        // Both fingers are at the same height and only the second one moves, so the distance
        // between them changes by exactly to - from.
        feed().TouchDown(0, {100, 300});
        feed().TouchDown(1, {100 + from, 300});
        Frames();
        feed().TouchMove(1, {100 + to, 300});
        Frames();
        feed().TouchUp(0, {100, 300});
        feed().TouchUp(1, {100 + to, 300});
        Frames();
        Frames();
    }

    bool Expanded() {
        auto* minimap = Get<MinimapIconScript>("Minimap");
        // The flag is read from the first icon in the list, so the icon for Hospital must exist by
        // then; the frame run in SetUp comes before any call.
        return minimap->objectiveIcons.at(0)->GetComponent<ObjectiveIconFollow>()->mapExpansionEnabled;
    }

    GameObject* mapCamera = nullptr;
    Camera* camera = nullptr;
    MoveMapCamera* mover = nullptr;
};

TEST_F(MoveMapCameraTest, OneFingerPansFromTheSensitivityOnAtMostTheSpeedPerFrame) {
    struct Case {
        glm::vec2 movement;
        glm::vec3 moved;
    };
    // Moving up the screen pans toward +x and moving right toward -z, one unit per pixel until the
    // cap. The last drag is 100 long, so it is scaled by 2.5 / 100: (-60, 80) becomes (-1.5, 2),
    // which is x +2 and z +1.5.
    const Case cases[] = {
        {{0, 1.5f}, {1.5f, 0, 0}},   // exactly the sensitivity pans
        {{0, 1.4f}, {0, 0, 0}},      // just under does not
        {{1.5f, 0}, {0, 0, -1.5f}},  // right is -z
        {{0, 100}, {2.5f, 0, 0}},    // a long drag is capped
        {{-60, 80}, {2.0f, 0, 1.5f}},  // capped along the drag's direction
    };
    for (const Case& c : cases) {
        // Pans add up, so each case starts again from the same place.
        mapCamera->transform().SetPosition({0, 200, 0});
        Drag(c.movement);
        const glm::vec3 moved = At() - glm::vec3(0, 200, 0);
        EXPECT_NEAR(moved.x, c.moved.x, 1e-4f) << c.movement.x << ", " << c.movement.y;
        EXPECT_EQ(moved.y, 0) << "the height never changes";
        EXPECT_NEAR(moved.z, c.moved.z, 1e-4f) << c.movement.x << ", " << c.movement.y;
    }
}

TEST_F(MoveMapCameraTest, APanEndsWithinTheLimits) {
    struct Case {
        glm::vec3 from;
        glm::vec2 movement;
        glm::vec3 to;
    };
    // Each of the first four cases starts one unit inside a limit and is dragged for a full 2.5,
    // for example 34 + 2.5 = 36.5, cut to 35. The result is the limit itself, so it can be
    // compared exactly.
    const Case cases[] = {
        {{34, 200, 0}, {0, 100}, {35, 200, 0}},
        {{-449, 200, 0}, {0, -100}, {-450, 200, 0}},
        {{0, 200, 299}, {-100, 0}, {0, 200, 300}},
        {{0, 200, -229}, {100, 0}, {0, 200, -230}},
        // Placed outside in the editor: the first pan pulls it in, whatever its direction.
        {{100, 200, 500}, {0, 100}, {35, 200, 300}},
    };
    for (const Case& c : cases) {
        mapCamera->transform().SetPosition(c.from);
        Drag(c.movement);
        EXPECT_EQ(At(), c.to) << c.from.x << ", " << c.from.z;
    }
}

TEST_F(MoveMapCameraTest, ACameraOutsideTheLimitsStaysThereUntilAPan) {
    mapCamera->transform().SetPosition({100, 200, 0});
    // A movement of 1 is under the sensitivity of 1.5. It is no pan, so x = 100 is not pulled back
    // to 35.
    Drag({0, 1});
    EXPECT_EQ(At(), glm::vec3(100, 200, 0));
}

TEST_F(MoveMapCameraTest, PinchesChangeTheSizeWithinTheLimits) {
    struct Case {
        float size, from, to, expected;
    };
    // The size changes by half the change in finger distance, against its sign: 100 - 50 * 0.5 =
    // 75. The third case would reach 0 and stops at 40; the fourth would reach 200 and stops at
    // 150.
    const Case cases[] = {
        {100, 100, 150, 75},   // spreading zooms in
        {100, 150, 100, 125},  // closing zooms out
        {100, 100, 300, 40},
        {100, 300, 100, 150},
        {20, 100, 100, 40},    // any pinch pulls a size set outside back in
    };
    for (const Case& c : cases) {
        camera->orthographicSize = c.size;
        Pinch(c.from, c.to);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected) << c.size << ": " << c.from << " -> " << c.to;
    }
}

TEST_F(MoveMapCameraTest, APerspectiveCameraIgnoresPinchesAndTwoFingersNeverPan) {
    camera->orthographic = false;
    // With an orthographic camera this pinch would bring the size to 40. The second finger also
    // travels 200 pixels, far over the pan sensitivity, so the unchanged position shows that two
    // fingers do not pan.
    Pinch(100, 300);
    EXPECT_EQ(camera->orthographicSize, 100);
    EXPECT_EQ(At(), glm::vec3(0, 200, 0));
}

TEST_F(MoveMapCameraTest, EnablingAndDisablingTellThePrimaryIcons) {
    // No frame is run between the switches and the checks, so the icons must be told within
    // SetEnabled itself.
    mover->SetEnabled(false);
    EXPECT_FALSE(Expanded());
    mover->SetEnabled(true);
    EXPECT_TRUE(Expanded());
    mover->SetEnabled(false);
    EXPECT_FALSE(Expanded());
}

}  // namespace
}  // namespace cid::test
