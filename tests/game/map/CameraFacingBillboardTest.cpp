/*
 * Checks that a sign copies the rotation of the camera it is given and keeps its own position. The
 * camera is turned, slid and finally destroyed, with frames run after each change because the sign
 * is updated by the frame.
 */
#include <gtest/gtest.h>

#include "game/map/CameraFacingBillboard.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

TEST(CameraFacingBillboard, TakesTheCameraOrientation) {
    GameHarness game;
    World& world = game.world();
    GameObject& eye = world.CreateObject("Camera");
    auto& camera = eye.AddComponent<Camera>();
    GameObject& sign = world.CreateObject("Sign");
    sign.transform().SetPosition({5, 2, 7});
    auto& billboard = sign.AddComponent<CameraFacingBillboard>();
    billboard.m_Camera = Handle<Camera>(camera);

    for (glm::vec3 angles : {glm::vec3(30, 45, 0), glm::vec3(-20, 200, 10), glm::vec3(90, 0, 0)}) {
        SCOPED_TRACE(angles.y);
        eye.transform().SetEulerAngles(angles);
        game.Frames();
        // A quaternion and its negative are the same rotation, hence the absolute value. Euler
        // angles would be ambiguous at the 90 degree pitch.
        EXPECT_NEAR(std::abs(glm::dot(sign.transform().rotation(), eye.transform().rotation())), 1, 1e-4f);
        EXPECT_EQ(sign.transform().position(), glm::vec3(5, 2, 7));
    }

    // A camera that only slides leaves the sign untouched; a sign turned by something
    // else is turned back.
    const std::uint64_t stamp = sign.transform().changeStamp();
    eye.transform().SetPosition({40, 3, -8});
    game.Frames(3);
    // Equal stamps show that nothing was written; comparing rotations would also pass if the same
    // value were set again.
    EXPECT_EQ(sign.transform().changeStamp(), stamp);
    sign.transform().SetEulerAngles({0, 10, 0});
    game.Frames();
    EXPECT_NEAR(std::abs(glm::dot(sign.transform().rotation(), eye.transform().rotation())), 1, 1e-4f);

    // Without a camera it stays as it is.
    const glm::quat before = sign.transform().rotation();
    world.Destroy(eye);
    game.Frames(2);
    EXPECT_EQ(sign.transform().rotation(), before);
}

}  // namespace
}  // namespace cid::test
