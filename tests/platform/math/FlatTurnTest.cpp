// Turning about the vertical axis toward a point, and the short-way interpolation of
// rotations that NPCs use to turn back.

#include <gtest/gtest.h>

#include "platform/math/MathUtil.h"

namespace cid::test {
namespace {

TEST(FlatLookRotation, FacesThePointAboutTheVerticalAxisAndIgnoresHeight) {
    const struct {
        glm::vec3 to;
        float yaw;
    } cases[] = {{{0, 0, 5}, 0}, {{5, 0, 0}, 90}, {{0, 0, -5}, 180}, {{-5, 0, 0}, 270}, {{3, 40, 3}, 45}};
    for (const auto& c : cases) {
        const auto q = FlatLookRotation({0, 0, 0}, c.to);
        ASSERT_TRUE(q.has_value());
        const glm::vec3 e = QuatToEuler(*q);
        EXPECT_NEAR(DeltaAngle(e.y, c.yaw), 0, 1e-3) << c.to.x << ", " << c.to.y << ", " << c.to.z;
        EXPECT_NEAR(DeltaAngle(e.x, 0), 0, 1e-3) << "no tilt";
    }
    EXPECT_FALSE(FlatLookRotation({1, 0, 1}, {1, 7, 1}).has_value()) << "straight above: no turn";
}

TEST(Nlerp, TakesTheShortWayAndStaysUnit) {
    const glm::quat from = EulerToQuat({0, 10, 0});
    const glm::quat to = -EulerToQuat({0, 350, 0});  // the same turn, the other sign
    const glm::quat mid = Nlerp(from, to, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1, 1e-6);
    EXPECT_NEAR(DeltaAngle(QuatToEuler(mid).y, 0), 0, 1e-3);
    EXPECT_NEAR(DeltaAngle(QuatToEuler(Nlerp(from, to, 1)).y, 350), 0, 1e-3);
}

}  // namespace
}  // namespace cid::test
