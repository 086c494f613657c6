/*
 * Checks how collider shapes respond to scale, centre, size and rotation, first through their
 * reported bounds and then through trigger contacts and spatial queries. Contacts appear only once
 * the world has stepped, so those tests place the objects, step, and read the probe's log.
 * Raycasts and overlap queries are asked directly and must reflect the current placement without a
 * step.
 */
#include <gtest/gtest.h>

#include "TriggerProbe.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace cid::test {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(PhysicsShapes, BoundsFollowScaleCentreAndRotation) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetLocalScale({2, 3, 4});
    parent.transform().SetPosition({10, 0, 0});
    GameObject& o = world.CreateObject("Shapes", &parent.transform());

    auto& box = o.AddComponent<BoxCollider>();
    box.SetCenter({1, 1, 1});
    ExpectNear(box.bounds().size(), {2, 3, 4});
    // The centre offset is scaled before the parent's position is added: (1, 1, 1) becomes (2, 3,
    // 4), then moves 10 along x.
    ExpectNear(box.bounds().center, {12, 3, 4});

    auto& sphere = o.AddComponent<SphereCollider>();  // radius 0.5, grows by the largest scale
    ExpectNear(sphere.bounds().size(), {4, 4, 4});

    auto& capsule = o.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
    // Height follows the scale along the capsule's axis, 2 * 3 = 6, while the radius takes the
    // larger of the other two scales, 0.5 * 4 = 2, giving a width of 4.
    ExpectNear(capsule.bounds().size(), {4, 6, 4});
    capsule.SetDirection(0);
    // Along x the height is 2 * 2 = 4, the same as the scaled diameter, so the bounds become a
    // cube.
    ExpectNear(capsule.bounds().size(), {4, 4, 4});
    capsule.SetHeight(6);
    // Only the length changes: 6 * 2 = 12.
    ExpectNear(capsule.bounds().size(), {12, 4, 4});

    // A quarter turn about y swaps the box's x and z extents.
    parent.transform().SetLocalScale({1, 1, 1});
    box.SetSize({1, 2, 3});
    o.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ExpectNear(box.bounds().size(), {3, 2, 1});
}

TEST(PhysicsShapes, ScaleAppliesToContacts) {
    struct Case {
        const char* name;
        glm::vec3 zoneScale;
        float ballX;
        bool inside;
    };
    // A unit trigger box at the origin; a ball of radius 0.25 on the x axis.
    const std::vector<Case> cases = {
        {"unscaled, outside", {1, 1, 1}, 1.0f, false},
        {"scaled to 4, inside", {4, 1, 1}, 1.0f, true},
        {"scaled to 4, just inside", {4, 1, 1}, 2.2f, true},
        {"scaled to 4, outside", {4, 1, 1}, 2.3f, false},
        {"scaled on another axis", {1, 4, 4}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        std::vector<std::string> log;
        GameObject& zone = Zone(world, "Zone", {0, 0, 0}, glm::vec3(1.0f));
        zone.transform().SetLocalScale(c.zoneScale);
        Probe(zone, log);
        Ball(world, "Ball", {c.ballX, 0, 0});
        world.Step(kStep);
        EXPECT_EQ(log.size(), c.inside ? 1u : 0u);
    }

    // A ball scaled after it joined the world grows into the zone.
    World world;
    std::vector<std::string> log;
    Probe(Zone(world, "Zone", {0, 0, 0}, glm::vec3(1.0f)), log);
    GameObject& ball = Ball(world, "Ball", {1.5f, 0, 0});
    // This step runs while the ball is still small and its near side is at x = 1.25, clear of the
    // zone's face at 0.5.
    world.Step(kStep);
    // The radius grows to 0.25 * 5 = 1.25, so the near side reaches x = 0.25, inside the zone.
    ball.transform().SetLocalScale(glm::vec3(5.0f));
    world.Step(kStep);
    EXPECT_EQ(log, std::vector<std::string>{"Zone enter Ball"});
}

TEST(PhysicsShapes, RaycastAndOverlapSphere) {
    World world;
    GameObject& wall = Wall(world, "Wall", {5, 0, 0}, {1, 4, 4});
    GameObject& zone = Zone(world, "Zone", {2, 0, 0}, glm::vec3(1.0f));
    GameObject& far = Wall(world, "Far", {9, 0, 0}, {1, 4, 4});
    far.SetLayer(3);

    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the wall's near
    // face is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(world.Get<PhysicsWorld>().Raycast({0, 0, 0}, {2, 0, 0}, 100, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.normal, {-1, 0, 0});
    // The mask holds only layer 3, so the ray passes through the nearer wall and reaches Far.
    ASSERT_TRUE(world.Get<PhysicsWorld>().Raycast({0, 0, 0}, {1, 0, 0}, 100, hit, 1u << 3));
    EXPECT_EQ(&hit.collider->gameObject(), &far);
    // Triggers are not in the way of rays.
    EXPECT_FALSE(world.Get<PhysicsWorld>().Raycast({0, 0, 0}, {1, 0, 0}, 4, hit));
    EXPECT_FALSE(world.Get<PhysicsWorld>().Raycast({0, 0, 0}, {0, 1, 0}, 100, hit));

    // Queries see placement changes at once, without waiting for a step.
    wall.transform().SetPosition({5, 10, 0});
    std::vector<Collider*> found;
    // The sphere spans x from 0 to 10 and y from -5 to 5. The wall now starts at y = 8, out of
    // reach, and the last argument lets the trigger zone be found too.
    world.Get<PhysicsWorld>().OverlapSphere({5, 0, 0}, 5, found, PhysicsWorld::kAllLayers, true);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), &zone);
    EXPECT_EQ(&found[1]->gameObject(), &far);
    found.clear();
    // With the default arguments triggers are left out, so only Far remains.
    world.Get<PhysicsWorld>().OverlapSphere({5, 0, 0}, 5, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &far);
}

}  // namespace
}  // namespace cid::test
