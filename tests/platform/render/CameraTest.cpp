/*
 * Checks a camera's conversions between screen pixels and world points, its picking rays, its
 * drawing area and its layer mask. The fixture builds a world with a UI module, which supplies the
 * screen size, and one camera moved and turned off the axes so that a swapped or dropped axis
 * shows up. Screen points carry the depth along the view axis in z, and the tests begin in
 * perspective on a 1280 by 720 screen. Tests change the camera's public fields directly and expect
 * the next call to follow them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << ", " << a.y << ", " << a.z << " vs " << b.x << ", "
                                                        << b.y << ", " << b.z;
}

class CameraTest : public testing::Test {
protected:
    CameraTest() {
        auto module = std::make_unique<UiModule>();
        // The raw pointer is taken before the move, because the world owns the module afterwards.
        ui = module.get();
        world.AddModule(std::move(module));
        GameObject& o = world.CreateObject("Main Camera");
        o.transform().SetPosition({3, 15.5f, -12});
        o.transform().SetEulerAngles({40, 30, 0});
        camera = &o.AddComponent<Camera>();
    }
    World world;
    UiModule* ui = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const glm::vec3 screenPoints[] = {{640, 360, 10}, {0, 0, 0.5f}, {1280, 720, 300}, {17, 700, 42}};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        camera->orthographicSize = 40;
        for (const glm::vec3& s : screenPoints) {
            const glm::vec3 w = camera->ScreenToWorldPoint(s);
            ExpectNear(camera->WorldToScreenPoint(w), s);
            // The way back is checked too, so an error that cancels out in one direction only is
            // still caught.
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w)), w);
        }
    }
}

TEST_F(CameraTest, KnownPointsLandWhereExpected) {
    const Transform& t = camera->transform();
    // The screen's centre lies on the view axis.
    ExpectNear(camera->ScreenToWorldPoint({640, 360, 10}), t.position() + t.forward() * 10.0f);
    // Perspective, 60 degrees: the top edge at depth d is d * tan(30) above the axis.
    const float up = 10 * std::tan(glm::radians(30.0f));
    // At depth 10 the offset is 10 * tan(30), about 5.77 units up, which must land on y = 720, so
    // screen y grows upwards from the bottom.
    ExpectNear(camera->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.up() * up), {640, 720, 10});

    // Orthographic: the right edge is orthographicSize * aspect from the axis at any depth.
    camera->orthographic = true;
    camera->orthographicSize = 5;
    const float right = 5 * 1280.0f / 720.0f;
    for (float depth : {1.0f, 50.0f})
        ExpectNear(camera->WorldToScreenPoint(t.position() + t.forward() * depth + t.right() * right),
                   {1280, 360, depth});
}

TEST_F(CameraTest, RaysStartAtTheEyeOrOnTheNearPlane) {
    const Transform& t = camera->transform();
    const glm::vec3 screen(200, 100, 0);
    Ray r = camera->ScreenPointToRay(screen);
    ExpectNear(r.origin, t.position());
    const glm::vec3 target = camera->ScreenToWorldPoint({200, 100, 25});
    // The target is 25 deep but off the axis, so its distance from the eye is more than 25.
    // Stepping that distance along the ray reaches it only if the ray's direction has unit length.
    ExpectNear(r.GetPoint(glm::length(target - r.origin)), target);

    camera->orthographic = true;
    r = camera->ScreenPointToRay(screen);
    ExpectNear(r.direction, t.forward());
    // An orthographic ray starts on the near plane, so 7 units along it the depth is nearClipPlane
    // + 7.
    ExpectNear(camera->WorldToScreenPoint(r.GetPoint(7)), {200, 100, camera->nearClipPlane + 7});
}

TEST_F(CameraTest, ARenderTargetOrAViewportRectSetsTheDrawingArea) {
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    ui->SetScreen({1000, 1000});
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);

    camera->rect = {0.5f, 0, 0.5f, 0.25f};  // bottom right strip
    EXPECT_EQ(camera->pixelRect(), glm::vec4(500, 0, 500, 250));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The pixel (750, 125) is the middle of the strip, 500 + 250 across and 0 + 125 up, so it lies
    // on the view axis.
    ExpectNear(camera->ScreenToWorldPoint({750, 125, 5}), camera->transform().position() +
                                                            camera->transform().forward() * 5.0f);

    camera->rect = {0, 0, 1, 1};
    camera->targetTexture = {"MinimapTexture", 512, 256};
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    ExpectNear(camera->ScreenToWorldPoint({256, 128, 5}), camera->transform().position() +
                                                            camera->transform().forward() * 5.0f);
}

TEST_F(CameraTest, PointsOnTheEyePlaneStayFinite) {
    // One unit to the right of the eye the depth is 0, where a plain perspective divide would give
    // infinity.
    const glm::vec3 s = camera->WorldToScreenPoint(camera->transform().position() + camera->transform().right());
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    camera->cullingMask = (1 << 8) | 1;
    EXPECT_TRUE(camera->DrawsLayer(0));
    EXPECT_TRUE(camera->DrawsLayer(8));
    EXPECT_FALSE(camera->DrawsLayer(5));
    camera->cullingMask = -1;
    EXPECT_TRUE(camera->DrawsLayer(31));
    // The mask has 32 bits, so layer 32 must be refused even when every bit is set.
    EXPECT_FALSE(camera->DrawsLayer(32));
}

}  // namespace
}  // namespace cid
