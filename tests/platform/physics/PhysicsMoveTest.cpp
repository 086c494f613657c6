#include <gtest/gtest.h>

#include "TriggerProbe.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace cid::test {
namespace {

// A wall whose near face is the plane x = 4.5.
GameObject& WallAtFourAndAHalf(World& world) { return Wall(world, "Wall", {5, 0, 0}, {1, 10, 10}); }

TEST(PhysicsMoves, BodyStopsAtAWallAndSlidesAlongIt) {
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 expected;
    };
    // A sphere of radius 0.5 from the origin: it stops with its surface just short of
    // the wall and keeps the motion along the wall.
    const std::vector<Case> cases = {
        {"straight in", {10, 0, 0}, {4, 0, 0}},
        {"at an angle", {10, 0, 5}, {4, 0, 5}},
        {"along the wall", {0, 3, -6}, {0, 3, -6}},
        {"away from the wall", {-7, 0, 0}, {-7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        WallAtFourAndAHalf(world);
        GameObject& ball = Ball(world, "Ball", {0, 0, 0}, 0.5f);
        ball.GetComponent<Rigidbody>()->MovePosition(c.target);
        EXPECT_EQ(ball.transform().position(), glm::vec3(0, 0, 0)) << "moves wait for the physics step";
        world.Step(kStep);
        const glm::vec3 at = ball.transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 0.03f);
        EXPECT_LE(at.x, 4.0f);
        EXPECT_NEAR(at.y, c.expected.y, 0.03f);
        EXPECT_NEAR(at.z, c.expected.z, 0.03f);
    }
}

TEST(PhysicsMoves, BodyResumesFromTheWallAndCrossesTriggers) {
    World world;
    WallAtFourAndAHalf(world);
    Zone(world, "Zone", {2, 0, 0});
    GameObject& ball = Ball(world, "Ball", {0, 0, 0}, 0.5f);
    auto& body = *ball.GetComponent<Rigidbody>();
    for (int i = 0; i < 3; ++i) {
        body.MovePosition(body.position() + glm::vec3(3, 0, 0));
        world.Step(kStep);
    }
    // Pressed against the wall step after step, it never gets into it.
    EXPECT_GT(ball.transform().position().x, 3.95f);
    EXPECT_LE(ball.transform().position().x, 4.0f);
    body.MovePosition(body.position() + glm::vec3(0, 0, 2));
    world.Step(kStep);
    EXPECT_NEAR(ball.transform().position().z, 2.0f, 1e-4f);
}

// A body that keeps moving is filed in the broadphase with room ahead of it; what asks
// where it is must still find its shape, and only its shape, in both directions.
TEST(PhysicsMoves, MovingBodiesAreFoundWhereTheyAre) {
    World world;
    auto& physics = world.Get<PhysicsWorld>();
    GameObject& runner = Ball(world, "Runner", {0, 0, 0});
    auto& body = *runner.GetComponent<Rigidbody>();
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const float dx = i < 12 ? 0.2f : -0.3f;
        body.MovePosition(body.position() + glm::vec3(dx, 0, 0));
        world.Step(kStep);
        const float x = runner.transform().position().x;
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({x, 0, -5}, {0, 0, 1}, 10, hit));
        EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
        EXPECT_FALSE(physics.Raycast({x + 0.4f, 0, -5}, {0, 0, 1}, 10, hit)) << "ahead of it";
        EXPECT_FALSE(physics.Raycast({x - 0.4f, 0, -5}, {0, 0, 1}, 10, hit)) << "behind it";
        std::vector<Collider*> found;
        physics.OverlapSphere({x + 0.45f * (dx > 0 ? 1.0f : -1.0f), 0, 0}, 0.1f, found);
        EXPECT_TRUE(found.empty());
    }
    // A ball sent through it from ahead stops against its surface.
    const float x = runner.transform().position().x;
    GameObject& chaser = Ball(world, "Chaser", {x - 3, 0, 0});
    chaser.GetComponent<Rigidbody>()->MovePosition({x + 3, 0, 0});
    world.Step(kStep);
    EXPECT_NEAR(chaser.transform().position().x, x - 0.5f, 0.03f);
    EXPECT_LE(chaser.transform().position().x, x - 0.5f);
}

TEST(PhysicsMoves, KinematicBodiesAndWallsOfTheSameBodyDoNotBlock) {
    World world;
    WallAtFourAndAHalf(world);
    GameObject& ball = Ball(world, "Ball", {0, 0, 0}, 0.5f);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.isKinematic = true;
    body.MovePosition({10, 0, 0});
    world.Step(kStep);
    EXPECT_EQ(ball.transform().position(), glm::vec3(10, 0, 0));

    // A solid child of the body moves with it rather than stopping it.
    body.isKinematic = false;
    GameObject& bumper = world.CreateObject("Bumper", &ball.transform());
    bumper.transform().SetLocalPosition({-1.5f, 0, 0});
    bumper.AddComponent<BoxCollider>();
    body.MovePosition({20, 0, 0});
    world.Step(kStep);
    EXPECT_EQ(ball.transform().position(), glm::vec3(20, 0, 0));
    // Moving back, the bumper's face 2 units ahead of the centre meets the wall's far
    // face at x = 5.5.
    body.MovePosition({0, 0, 0});
    world.Step(kStep);
    EXPECT_NEAR(ball.transform().position().x, 7.5f, 0.03f);
}

TEST(PhysicsMoves, RotationIsAppliedAtTheStep) {
    World world;
    GameObject& ball = Ball(world, "Ball", {0, 0, 0});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    ball.GetComponent<Rigidbody>()->MoveRotation(turned);
    EXPECT_EQ(ball.transform().rotation(), glm::quat(1, 0, 0, 0));
    world.Step(kStep);
    EXPECT_NEAR(glm::dot(ball.transform().rotation(), turned), 1.0f, 1e-5f);
}

class PhysicsController : public testing::Test {
protected:
    World world;
    GameObject& runner = world.CreateObject("Runner");
    CharacterController* controller = nullptr;

    void SetUp() override {
        Wall(world, "Ground", {0, -0.5f, 0}, {100, 1, 100});
        WallAtFourAndAHalf(world);
        runner.transform().SetPosition({0, 1.05f, 0});
        controller = &runner.AddComponent<CharacterController>();  // radius 0.5, height 2
    }
};

TEST_F(PhysicsController, MoveHappensAtOnceAndReportsTheSidesHit) {
    struct Case {
        glm::vec3 motion;
        CollisionFlags flags;
        glm::vec3 expected;  // where it ends, from where the previous move left it
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, CollisionFlags::None, {1, 1.05f, 0}},
        {{0, -1, 0}, CollisionFlags::Below, {1, 1.0f, 0}},
        {{10, 0, 0}, CollisionFlags::Sides, {4.0f, 1.0f, 0}},
        {{3, 0, 4}, CollisionFlags::Sides, {4.0f, 1.0f, 4}},
        {{-2, -1, 1}, CollisionFlags::Below, {2.0f, 1.0f, 5}},
    };
    for (const Case& c : cases) {
        const CollisionFlags flags = controller->Move(c.motion);
        const glm::vec3 at = runner.transform().position();
        EXPECT_EQ(flags, c.flags) << at.x << " " << at.y << " " << at.z;
        EXPECT_EQ(controller->isGrounded(), HasFlag(c.flags, CollisionFlags::Below));
        EXPECT_NEAR(at.x, c.expected.x, 0.03f);
        EXPECT_NEAR(at.y, c.expected.y, 0.03f);
        EXPECT_NEAR(at.z, c.expected.z, 0.03f);
    }
}

TEST_F(PhysicsController, ControllerIsABodyForTriggersAndASolidForOthers) {
    std::vector<std::string> log;
    Probe(Zone(world, "Zone", {0, 1, 3}), log);
    controller->Move({0, 0, 3});
    world.Step(kStep);
    EXPECT_EQ(log, std::vector<std::string>{"Zone enter Runner"});

    GameObject& ball = Ball(world, "Ball", {0, 1, -3}, 0.5f);
    controller->Move({0, 0, -3});
    ball.GetComponent<Rigidbody>()->MovePosition({0, 1, 3});
    world.Step(kStep);
    EXPECT_NEAR(ball.transform().position().z, -1.0f, 0.03f);
}

TEST_F(PhysicsController, DisabledControllerDoesNotMove) {
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(runner.transform().position(), glm::vec3(0, 1.05f, 0));
}

}  // namespace
}  // namespace cid::test
