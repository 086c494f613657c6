/*
 * Checks the angle and rotation helpers against hand-worked values, then the random generator's
 * ranges, seeding and distribution. Rotations are mostly compared by what they do to a vector,
 * because different Euler angles can describe one rotation. The generator's state is global, so
 * the Random tests seed it before drawing, which makes their outcome repeatable.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"

namespace cid {
namespace {

void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Math, YawFacesGroundAxes) {
    ExpectVec(EulerToQuat({0, 0, 0}) * glm::vec3(0, 0, 1), {0, 0, 1});
    ExpectVec(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectVec(EulerToQuat({0, -90, 0}) * glm::vec3(0, 0, 1), {-1, 0, 0});
}

TEST(Math, EulerAppliesZThenXThenYAboutFixedAxes) {
    const glm::vec3 d(30, 45, 60);
    const glm::vec3 v(0.3f, -0.2f, 0.9f);
    const glm::vec3 stepwise = AngleAxis(d.y, {0, 1, 0}) * (AngleAxis(d.x, {1, 0, 0}) * (AngleAxis(d.z, {0, 0, 1}) * v));
    ExpectVec(EulerToQuat(d) * v, stepwise);
    // +x: rolled to +y, pitched to +z, turned to +x.
    ExpectVec(EulerToQuat({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0});
    // Without the turn about y the vector stays where the pitch left it: +x rolls to +y, then
    // pitches to +z.
    ExpectVec(EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST(Math, EulerRoundTrips) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {80, 270, 45}, {0, 359, 0}};
    for (const glm::vec3& c : cases) {
        const glm::quat q = EulerToQuat(c);
        const glm::quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, so the absolute dot product is compared with 1. Angles
        // are not compared here since 350 may come back as -10.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << c.x << " " << c.y << " " << c.z;
    }
    ExpectVec(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30});
}

TEST(Math, RoundsHalvesToEven) {
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Zero and negative zero compare
    // equal, so the sign of a zero result is not checked.
    const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, -0}, {-1.5f, -2},
                                             {2.4f, 2}, {2.6f, 3}, {-2.5f, -2}, {3.5f, 4}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Math, AngleHelpers) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // The result is not wrapped: 350 plus half of the 20 degree short way is 360, not 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-4);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // A full step would reach 12, so the move stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    ExpectVec(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectVec(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(Random, RangesAndSeeding) {
    Random::InitState(42);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        // The integer range excludes its upper bound, so 6 is the largest value that may appear;
        // the two flags check that both ends do.
        ASSERT_LT(v, 7);
        sawLow |= v == 3;
        sawHighMinusOne |= v == 6;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const glm::vec2 p = Random::insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

    Random::InitState(7);
    const std::uint32_t first = Random::NextU32();
    Random::InitState(7);
    EXPECT_EQ(Random::NextU32(), first);
}

TEST(Random, DiscIsUniformNotCentreHeavy) {
    Random::InitState(1);
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = Random::insideUnitCircle();
        if (glm::dot(p, p) < 0.25f) ++inner;  // radius 0.5 holds a quarter of the area
    }
    // Drawing the radius uniformly would put about half the points inside radius 0.5. With 20000
    // points the standard error is about 0.003, so 0.02 leaves ample room for chance.
    EXPECT_NEAR(static_cast<double>(inner) / n, 0.25, 0.02);
}

}  // namespace
}  // namespace cid
