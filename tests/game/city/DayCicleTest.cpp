// The sun's steps, the lamps at dusk, and the turn while it is nearly dark.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/city/DayCicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The tests call Step by hand and read the light after it, so their numbers do not depend on when
// the sun's timer fires.
class DayCycle : public testing::Test, public GameHarness {
protected:
    // A sun of the given intensity and rate, and two lamps, lit as a scene would start.
    void Start(float intensity, const char* fields) {
        // Doubled braces are fmt's way of writing a single one. `fields` lands inside the YAML
        // braces, so it must be a comma-separated list of `key: value` pairs.
        ASSERT_TRUE(Scene(fmt::format(R"(scene: Cidade
objects:
  - name: Poste 1
    tag: NightLight
  - name: Poste 2
    tag: NightLight
  - name: Sol
    rotation: [50, 10, 0]
    components:
      - {{type: Light, intensity: {}}}
      - {{type: DayCicle, {}}}
)",
                                      intensity, fields)));
        // Looked up before the first frame, which may put them out.
        lamp1 = Handle<GameObject>(*world().Find("Poste 1"));
        lamp2 = Handle<GameObject>(*world().Find("Poste 2"));
        Frames(1);
        sun = Get<DayCicle>("Sol");
    }
    float Intensity() { return Get<Light>("Sol")->intensity; }

    // Handles and not raw pointers, since one test destroys a lamp while the fixture still refers
    // to it.
    Handle<GameObject> lamp1, lamp2;
    DayCicle* sun = nullptr;
};

TEST_F(DayCycle, TheDirectionTurnsInTheStepWhoseTargetPassesTheLimitAndThatStepStillDims) {
    // A lightRate of 0.5 moves the light by 0.025 a step: 0.24 goes down to 0.215, then back up to
    // 0.24.
    Start(0.24f, "cicleRate: 10, lightRate: 0.5");
    sun->Step();
    EXPECT_FALSE(sun->dusk);
    EXPECT_NEAR(Intensity(), 0.215f, 1e-5);
    sun->Step();
    EXPECT_NEAR(Intensity(), 0.24f, 1e-5);
    EXPECT_FALSE(sun->dusk);
}

TEST_F(DayCycle, LampsLightAtSixTenthsAndGoOutOnlyAbove) {
    Start(0.62f, "lightRate: 0.2");
    sun->Step();  // 0.61: still above, the lamps stay out
    EXPECT_FALSE(sun->lightsOn);
    EXPECT_FALSE(lamp1->activeSelf());
    sun->Step();  // 0.60
    EXPECT_NEAR(Intensity(), 0.6f, 1e-5);
    EXPECT_TRUE(sun->lightsOn);
    EXPECT_TRUE(lamp1->activeSelf() && lamp2->activeSelf());
}

TEST_F(DayCycle, LampsTheSceneLeftOnGoOutInTheFirstFrameOfADay) {
    Start(1.0f, "cicleRate: 10");
    EXPECT_FALSE(lamp1->activeSelf());
    EXPECT_FALSE(lamp2->activeSelf());
    EXPECT_FALSE(sun->lightsOn);
}

TEST_F(DayCycle, ALampRemovedLaterIsSkipped) {
    // One step gives 0.61, still day, so the remaining lamp must stay out.
    Start(0.62f, "lightRate: 0.2");
    world().Destroy(*lamp1.get());
    Frames(1);
    sun->Step();
    EXPECT_FALSE(lamp2->activeSelf());
}

TEST_F(DayCycle, TheSunJumpsWhileNearlyDarkUnlessItTurnsSmoothly) {
    Start(0.05f, "minIntensity: 0, lightRate: 0.2");
    sun->Step();
    // The sun starts at 10 degrees, so one step has jumped it by 25.
    EXPECT_NEAR(sun->yRotation, 35, 1e-4);
    EXPECT_NEAR(sun->transform().localEulerAngles().y, 35, 1e-3);
    EXPECT_NEAR(sun->transform().localEulerAngles().x, 50, 1e-3);
    sun->SmoothRotation = true;
    sun->Step();
    // With SmoothRotation on, Step leaves the angle alone even though the light is dimmer still.
    EXPECT_NEAR(sun->yRotation, 35, 1e-4);
}

TEST_F(DayCycle, RatesOfZeroStepOnceAFrame) {
    Start(1, "cicleRate: 0, rotationRate: 0, SmoothRotation: true, lightRate: 1");
    const float before = Intensity();
    Frames(4);
    EXPECT_NEAR(before - Intensity(), 4 * DayCicle::kStep, 0.051f);
    // At least three of the four frames must have stepped.
    EXPECT_GT(before - Intensity(), 2.9f * DayCicle::kStep);
    // Start ran one frame and the test four, so a limit of six turns of 0.05 leaves one to spare.
    EXPECT_LT(sun->yRotation, 10 + 6 * 0.05f);
}

}  // namespace
}  // namespace cid::test
