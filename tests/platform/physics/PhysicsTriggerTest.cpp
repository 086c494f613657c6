#include <gtest/gtest.h>

#include "TriggerProbe.h"
#include "platform/physics/PhysicsWorld.h"

namespace cid::test {
namespace {

using Lines = std::vector<std::string>;

class PhysicsTriggers : public testing::Test {
protected:
    World world;
    Lines log;

    Lines StepAndTake() {
        world.Step(kStep);
        return std::exchange(log, {});
    }
};

TEST_F(PhysicsTriggers, EnterStayLeaveOverSteps) {
    GameObject& zone = Zone(world, "Zone", {0, 0, 0});
    Probe(zone, log);
    GameObject& ball = Ball(world, "Ball", {-3, 0, 0});
    Probe(ball, log);
    auto& body = *ball.GetComponent<Rigidbody>();

    struct Frame {
        float x;
        Lines expected;
    };
    const std::vector<Frame> frames = {
        {-2.0f, {}},
        {-1.0f, {"Zone enter Ball", "Ball enter Zone"}},
        {0.0f, {"Zone stay Ball", "Ball stay Zone"}},
        {1.0f, {"Zone stay Ball", "Ball stay Zone"}},
        {2.0f, {"Zone exit Ball", "Ball exit Zone"}},
        {3.0f, {}},
        {0.0f, {"Zone enter Ball", "Ball enter Zone"}},
    };
    for (const Frame& f : frames) {
        body.MovePosition({f.x, 0, 0});
        EXPECT_EQ(StepAndTake(), f.expected) << "ball moved to x = " << f.x;
        EXPECT_FLOAT_EQ(ball.transform().position().x, f.x);
    }
}

TEST_F(PhysicsTriggers, PairsAreReportedInRegistrationOrder) {
    // Three zones all overlapping one ball: every step reports them in the same order,
    // whatever order the broadphase found them in.
    GameObject& ball = Ball(world, "Ball", {0, 0, 0});
    Probe(ball, log);
    for (const char* name : {"C", "A", "B"}) Zone(world, name, {0, 0, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"Ball enter C", "Ball enter A", "Ball enter B"}));
    EXPECT_EQ(StepAndTake(), (Lines{"Ball stay C", "Ball stay A", "Ball stay B"}));
}

// A ball sits in a zone; something makes a side stop taking part. Nobody hears a leave.
// Where the side can come back, bringing it back while still inside is a new enter.
TEST_F(PhysicsTriggers, NoLeaveForWhatGoesAwayInside) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& zone, GameObject& ball)> goAway;
        std::function<void(GameObject& zone, GameObject& ball)> comeBack;  // empty: gone for good
    };
    const std::vector<Case> cases = {
        {"ball collider disabled", [](World&, GameObject&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(true); }},
        {"zone collider disabled", [](World&, GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetEnabled(true); }},
        {"ball deactivated", [](World&, GameObject&, GameObject& b) { b.SetActive(false); },
         [](GameObject&, GameObject& b) { b.SetActive(true); }},
        {"zone deactivated", [](World&, GameObject& z, GameObject&) { z.SetActive(false); },
         [](GameObject& z, GameObject&) { z.SetActive(true); }},
        {"ball removed", [](World& w, GameObject&, GameObject& b) { w.Destroy(b); }, nullptr},
        {"zone removed", [](World& w, GameObject& z, GameObject&) { w.Destroy(z); }, nullptr},
        {"ball collider removed", [](World& w, GameObject&, GameObject& b) { w.Destroy(*b.GetComponent<Collider>()); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Lines lines;
        GameObject& zone = Zone(w, "Zone", {0, 0, 0});
        Probe(zone, lines);
        GameObject& ball = Ball(w, "Ball", {0, 0, 0});
        Probe(ball, lines);
        w.Step(kStep);
        w.Step(kStep);
        ASSERT_EQ(lines.size(), 4u);
        lines.clear();

        c.goAway(w, zone, ball);
        w.Step(kStep);
        w.Step(kStep);
        EXPECT_EQ(lines, Lines{});
        EXPECT_EQ(w.Get<PhysicsWorld>().triggerPairCount(), 0u);
        if (!c.comeBack) continue;
        c.comeBack(zone, ball);
        w.Step(kStep);
        EXPECT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
    }
}

TEST_F(PhysicsTriggers, ObjectRemovedInItsEnterHearsNothingMore) {
    // Two colliders of one body enter a coin at once: both pairs are due, but the coin
    // removes itself on the first, so nothing is picked up twice.
    GameObject& coin = Zone(world, "Coin", {0, 0, 0}, glm::vec3(1.0f));
    Probe(coin, log).onEnter = [&](Collider&) { world.Destroy(coin); };
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<Rigidbody>();
    Probe(ball, log);
    for (const char* part : {"Left", "Right"}) {
        GameObject& child = world.CreateObject(part, &ball.transform());
        child.transform().SetLocalPosition({part[0] == 'L' ? -0.3f : 0.3f, 0, 0});
        child.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    ball.transform().SetPosition({-5, 0, 0});
    world.Step(kStep);
    ball.GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{"Coin enter Left"});
    EXPECT_EQ(StepAndTake(), Lines{});
}

TEST_F(PhysicsTriggers, EveryColliderOfABodyIsReportedAndTheBodyIsTold) {
    // Colliders on children of a rigid body: the child, the body's object and the zone
    // hear each pair. A disabled behaviour hears them too.
    GameObject& zone = Zone(world, "Zone", {0, 0, 0});
    Probe(zone, log).SetEnabled(false);
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<Rigidbody>();
    Probe(ball, log);
    for (const char* part : {"Left", "Right"}) {
        GameObject& child = world.CreateObject(part, &ball.transform());
        child.transform().SetLocalPosition({part[0] == 'L' ? -0.3f : 0.3f, 0, 0});
        child.AddComponent<SphereCollider>().SetRadius(0.25f);
        Probe(child, log);
    }
    EXPECT_EQ(StepAndTake(), (Lines{"Zone enter Left", "Left enter Zone", "Ball enter Zone", "Zone enter Right",
                                    "Right enter Zone", "Ball enter Zone"}));
}

TEST_F(PhysicsTriggers, OnlyPairsWithABodyCount) {
    // A trigger over a solid and over another trigger, none with a body: never
    // reported, not even when moved through its placement. A body joining later counts.
    GameObject& zone = Zone(world, "Zone", {0, 0, 0});
    Probe(zone, log);
    GameObject& rock = Wall(world, "Rock", {0, 0, 0}, glm::vec3(1.0f));
    GameObject& other = Zone(world, "Other", {0.5f, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{});
    rock.transform().SetPosition({0.2f, 0, 0});
    other.transform().SetPosition({-0.2f, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{});
    EXPECT_EQ(world.Get<PhysicsWorld>().triggerPairCount(), 0u);

    rock.AddComponent<Rigidbody>();
    EXPECT_EQ(StepAndTake(), Lines{"Zone enter Rock"});
    // Two triggers, one with a body.
    other.AddComponent<Rigidbody>();
    EXPECT_EQ(StepAndTake(), (Lines{"Zone stay Rock", "Zone enter Other"}));
}

TEST_F(PhysicsTriggers, PlacementMovesJumpAndUpdateTriggers) {
    // A body set through its placement jumps through a wall into a zone, without a
    // sweep; a zone moved through its placement onto a resting body reports an enter.
    Wall(world, "Wall", {-2, 0, 0}, {1, 4, 4});
    GameObject& zone = Zone(world, "Zone", {0, 0, 0});
    Probe(zone, log);
    GameObject& ball = Ball(world, "Ball", {-4, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{});
    ball.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{"Zone enter Ball"});
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 0, 0));

    GameObject& resting = Ball(world, "Resting", {10, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{"Zone stay Ball"});
    zone.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"Zone exit Ball", "Zone enter Resting"}));
    (void)resting;
}

TEST_F(PhysicsTriggers, TriggerFlagAndSizeChangesTakeEffect) {
    GameObject& zone = Zone(world, "Zone", {0, 0, 0}, glm::vec3(1.0f));
    Probe(zone, log);
    Ball(world, "Ball", {1.5f, 0, 0});
    EXPECT_EQ(StepAndTake(), Lines{});
    zone.GetComponent<BoxCollider>()->SetSize(glm::vec3(3.0f));
    EXPECT_EQ(StepAndTake(), Lines{"Zone enter Ball"});
    // No longer a trigger while both stay enabled: the pair ends with a leave.
    zone.GetComponent<BoxCollider>()->SetIsTrigger(false);
    EXPECT_EQ(StepAndTake(), Lines{"Zone exit Ball"});
}

}  // namespace
}  // namespace cid::test
