// The city's cars: the turns at the corners of a looping route, stopping for the avatar
// and queueing behind a car stopped for it.

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/city/VehicleMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Both arguments are leg vectors, not points, and the test first measures the signed angle between
// them, then snaps it. An angle halfway between two right angles goes up: 45 becomes 90 and 135
// becomes 180. The raw angle gets a tolerance because it is computed in floats, while the snapped
// one must match exactly.
TEST(VehicleTurns, LegsMeetAtAnglesTakenAsRightAnglesOrUTurns) {
    struct Case {
        glm::vec3 from, to;
        float angle, taken;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, 5}, 0, 0},         // straight on
        {{0, 0, 10}, {10, 0, 0}, 90, 90},      // +z to +x: the sense yaw grows
        {{0, 0, 10}, {-10, 0, 0}, -90, -90},
        {{0, 0, 10}, {10, 0, 10}, 45, 90},
        {{0, 0, 10}, {10, 0, -10}, 135, 180},
        {{0, 0, 10}, {0, 0, -10}, 180, 180},   // an exact reversal counts as positive
        {{0, 0, 0}, {0, 0, -10}, 0, 0},        // a leg of no length
    };
    for (const Case& c : cases) {
        const float a = VehicleMovement::SignedAngle(c.from, c.to);
        EXPECT_NEAR(a, c.angle, 1e-3) << c.angle;
        EXPECT_EQ(VehicleMovement::Snap(a), c.taken) << c.angle;
    }
}

TEST(VehicleTurns, CoordinatesTruncateTowardsZeroAndSaturate) {
    EXPECT_EQ(VehicleMovement::Truncate(4.9f), 4);
    EXPECT_EQ(VehicleMovement::Truncate(-4.9f), -4);
    // 2147483520 is 2^31 - 128, the largest float below 2^31. Converting a float outside the int
    // range is undefined in C++, so the value has to be limited before the cast.
    EXPECT_EQ(VehicleMovement::Truncate(1e20f), 2147483520);
    EXPECT_EQ(VehicleMovement::Truncate(-1e20f), -2147483520);
    // NaN compares false with both limits, so a clamp alone would pass it on to the cast; it has
    // to come out as 0.
    EXPECT_EQ(VehicleMovement::Truncate(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A car at the origin facing +z, on a square of 40 driven clockwise seen from above.
std::string Street(const char* fields) {
    // fmt turns the doubled braces into single ones and puts the argument at the lone pair, inside
    // the first car's component. The avatar stands at (100, 100), well off the square from 0 to
    // 40, so the tests call the trigger methods by hand.
    return fmt::format(R"(scene: Rua
objects:
  - name: Avatar
    tag: Player
    position: [100, 0, 100]
    components:
      - type: BoxCollider
  - name: Carro
    tag: Vehicle
    components:
      - {{type: BoxCollider, isTrigger: true}}
      - type: VehicleMovement
        moveDirection: [0, 0, 1]
        movePositions: [[0, 0, 40], [40, 0, 40], [40, 0, 0], [0, 0, 0]]
        {}
  - name: Carro de Trás
    tag: Vehicle
    position: [0, 0, -20]
    components:
      - {{type: BoxCollider, isTrigger: true}}
      - type: VehicleMovement
        stopTime: 1000
        moveDirection: [0, 0, 1]
        movePositions: [[0, 0, 40]]
)",
                       fields);
}

class Traffic : public testing::Test, public GameHarness {
protected:
    // The fields land in YAML after eight spaces of indentation, so each further line in the
    // string must bring its own eight. The pointers are raw and hold only while their objects
    // live: once a test destroys a car it may use only the other one.
    void Open(const char* fields = "") {
        ASSERT_TRUE(Scene(Street(fields)));
        Frames(1);
        car = Get<VehicleMovement>("Carro");
        behind = Get<VehicleMovement>("Carro de Trás");
    }
    VehicleMovement* car = nullptr;
    VehicleMovement* behind = nullptr;
};

TEST_F(Traffic, ACarDrivesItsSquareCornerByCornerAndStartsAgain) {
    Open();
    std::set<int> corners;
    int laps = 0;
    int last = car->index;
    float furthest = 0;
    // The step limit ends the loop if the car gets stuck; the lap count below then fails instead
    // of the test hanging.
    for (int step = 0; step < 3000 && laps < 2; ++step) {
        PhysicsSteps(1);
        if (car->index != last) {
            corners.insert(car->index);
            if (car->index == 0) ++laps;
            last = car->index;
        }
        const glm::vec3 p = car->transform().position();
        // The square's centre is at 20 and its half side is 20, so this is how far the car is
        // outside it: x = 43 gives 3 and x = -2 gives 2. Inside, the value is negative and leaves
        // the starting 0 alone.
        furthest = std::max({furthest, std::abs(p.x - 20) - 20, std::abs(p.z - 20) - 20});
    }
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_LT(furthest, 3.0f);  // it keeps to its square, at most cutting the corners
    // The second lap is counted as the index changes at a corner, while the turn there still has
    // to run; these steps let it finish.
    PhysicsSteps(100);
    // The remainder is the signed distance to the nearest multiple of 90, so 359.99 reads as -0.01
    // and any of the four headings passes.
    const float yaw = std::remainder(car->transform().localEulerAngles().y, 90.0f);
    EXPECT_NEAR(yaw, 0, 1e-2);
}

TEST_F(Traffic, ATurnOfSevenDegreeStepsTurnsThirteenTimes) {
    Open("turnSpeed: 7");
    while (car->index == 0) PhysicsSteps(1);
    Seconds(1);
    // 90 / 7 is about 12.9, so the turn needs 13 steps and ends at 13 * 7 = 91. The overshoot
    // stays; it is not pulled back to 90.
    EXPECT_NEAR(car->transform().localEulerAngles().y, 91, 1e-2);
}

TEST_F(Traffic, ATurnWithoutWaitsStillTakesOneStepAFrame) {
    Open("rotationRate: 0\n        turnSpeed: 0");
    while (car->index == 0) PhysicsSteps(1);
    Frames(2);
    const float yaw = car->transform().localEulerAngles().y;
    // A turn done in a single frame would read about 90 here and one that never began 0, so the
    // range accepts only the first few degrees.
    EXPECT_GT(yaw, 0.5f);
    EXPECT_LT(yaw, 5.5f);
}

TEST_F(Traffic, ARouteWithoutCornersNeverDrives) {
    ASSERT_TRUE(Scene(R"(scene: Garagem
objects:
  - name: Parado
    components:
      - {type: VehicleMovement, moveDirection: [0, 0, 1], stopTime: 0}
)"));
    Seconds(1);
    EXPECT_EQ(world().Find("Parado")->transform().position(), glm::vec3(0));
    EXPECT_TRUE(Logged("has no corners on its route"));
}

TEST_F(Traffic, ACarStopsForTheAvatarAndTheCarBehindQueuesThenPicksUpSpeedGradually) {
    Open();
    Collider& avatar = *Get<Collider>("Avatar");
    Collider& front = *Get<Collider>("Carro");
    // A car that meets a moving car does not stop.
    behind->OnTriggerEnter(front);
    EXPECT_FALSE(behind->isPlayerBlocking());

    // The order matters: the car behind queues only if the one ahead is already blocked when they
    // meet, as the same call with a moving car showed above.
    car->OnTriggerEnter(avatar);
    EXPECT_TRUE(car->isPlayerBlocking());
    EXPECT_EQ(car->speed, 0);
    const glm::vec3 stopped = car->transform().position();
    PhysicsSteps(10);
    EXPECT_EQ(car->transform().position(), stopped);

    behind->OnTriggerEnter(front);
    EXPECT_TRUE(behind->isPlayerBlocking());
    EXPECT_EQ(behind->speed, 0);

    // The car that stopped for the avatar is back at full speed at once, unlike the queued car
    // below, which waits about a second and then gains speed in steps.
    car->OnTriggerExit(avatar);
    EXPECT_FALSE(car->isPlayerBlocking());
    EXPECT_EQ(car->speed, 25);

    behind->OnTriggerExit(front);
    EXPECT_FALSE(behind->isPlayerBlocking());
    Seconds(0.9);
    EXPECT_EQ(behind->speed, 0);
    Seconds(0.2);
    EXPECT_EQ(behind->speed, 1);
    Seconds(3);  // +1 every 0.3 s (rounded up to whole frames)
    // Speed 1 is reached about a second after the exit, and 3 s hold at most ten steps of 0.3 s,
    // which gives 11; rounding each wait up to whole frames can cost a step or two.
    EXPECT_GE(behind->speed, 9);
    EXPECT_LE(behind->speed, 11);
    // From 1 to 25 takes 24 steps, at least 7.2 s, so full speed comes a little over 8 s after the
    // exit. By now 9.1 s have run, and the speed must have stopped at 25.
    Seconds(5);
    EXPECT_EQ(behind->speed, 25);
}

TEST_F(Traffic, TheCarAheadGoneLeavesTheOneBehindFree) {
    Open();
    car->OnTriggerEnter(*Get<Collider>("Avatar"));
    behind->OnTriggerEnter(*Get<Collider>("Carro"));
    world().Destroy(*world().Find("Carro"));
    Frames(1);
    // Something else leaves its volume: with no car ahead any more, nothing is resumed.
    behind->OnTriggerExit(*Get<Collider>("Carro de Trás"));
    EXPECT_TRUE(behind->isPlayerBlocking());
    EXPECT_EQ(behind->speed, 0);
}

}  // namespace
}  // namespace cid::test
