/*
 * Drives the avatar's controller with a stick and a run button, and checks the travel, heading,
 * speed and animator values that result. Most tests build an AvatarWorld, run one frame so the
 * controller can find its joystick and button, then push the stick and let physics steps pass. A
 * frame reads the stick, while the movement and turning show up over physics steps, so the order
 * of Frames, Push and PhysicsSteps matters. The last two tests use a bare harness, to leave parts
 * out or to set the controller up from scene text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AvatarWorld.h"
#include "platform/math/MathUtil.h"

namespace cid::test {
namespace {

// Gives the heading in degrees from the forward direction: 0 along +z, 90 along +x. The result
// jumps between 180 and -180, so callers compare it through DeltaAngle instead of directly.
float Yaw(const GameObject& o) {
    const glm::vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST(PlayerControllerScript, FirstFrameRestsTheAvatar) {
    AvatarWorld a;
    // Set to false so that the check below proves the first frame turns it on.
    a.player->canMove = false;
    a.Frames();
    EXPECT_TRUE(a.player->canMove);
    EXPECT_TRUE(a.anim->GetBool("Static_b"));
    EXPECT_EQ(a.anim->GetFloat("Speed_f"), 0.0f);
    EXPECT_EQ(a.player->joystick.get(), a.stick);
    EXPECT_EQ(a.player->runButtonEvent.get(), a.runButton);
}

TEST(PlayerControllerScript, WalksAtFullSpeedTowardTheStickAfterTheDeadZone) {
    struct Case {
        const char* what;
        glm::vec2 stick;
        glm::vec2 afterDeadZone;
        glm::vec3 direction;  // of travel, world axes; zero for none
        float yaw;
    };
    const float d = 0.70710678f;
    // The stick's axes are turned a quarter against the world's: right on the stick travels along
    // +z and up travels along -x. The dead zone works on each axis by itself, so in the first case
    // 0.05 sideways is dropped while 0.5 upward stays, and the heading is exactly -90. The limit
    // of 0.1 itself still counts as a push, in both directions.
    const Case cases[] = {
        {"small sideways part is dropped", {0.05f, 0.5f}, {0, 0.5f}, {-1, 0, 0}, -90},
        {"exactly 0.1 passes", {0.1f, 0}, {0.1f, 0}, {0, 0, 1}, 0},
        {"just below 0.1 is nothing", {0.0999f, -0.0999f}, {0, 0}, {0, 0, 0}, 0},
        {"negative edge of the dead zone passes", {0, -0.1f}, {0, -0.1f}, {1, 0, 0}, 90},
        {"diagonal", {0.7f, 0.7f}, {0.7f, 0.7f}, {-d, 0, d}, -45},
        {"full left", {-1, 0}, {-1, 0}, {0, 0, -1}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the place and heading of one case from leaking into the
        // next.
        AvatarWorld a;
        a.Frames();
        a.Push(c.stick.x, c.stick.y);
        EXPECT_EQ(a.player->horizontal, c.afterDeadZone.x);
        EXPECT_EQ(a.player->vertical, c.afterDeadZone.y);
        const glm::vec3 velocity = a.Travel(10);
        // The speed does not depend on how far the stick is pushed: half a push and a full one
        // both travel at 15, or 3 units in the ten steps of 0.02 s.
        const glm::vec3 expected = c.direction * 15.0f;
        EXPECT_NEAR(velocity.x, expected.x, 1e-3f);
        EXPECT_NEAR(velocity.y, 0, 1e-6f);
        EXPECT_NEAR(velocity.z, expected.z, 1e-3f);
        EXPECT_NEAR(DeltaAngle(Yaw(*a.avatar), c.yaw), 0, 1e-3f);
        // Unlike the travel, the animator's speed does follow the push, taking the larger of the
        // two axes: 0.7 for the diagonal, not its length of about 0.99.
        EXPECT_FLOAT_EQ(a.anim->GetFloat("Speed_f"),
                        std::max(std::abs(c.afterDeadZone.x), std::abs(c.afterDeadZone.y)));
        EXPECT_EQ(a.anim->GetBool("Static_b"), c.afterDeadZone == glm::vec2(0)) << "stands only when it does not walk";
        // A stick at rest has no direction, and dividing by its zero length would spoil the
        // position with values that are not finite.
        for (float v : {a.position().x, a.position().z}) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(PlayerControllerScript, StickAtRestKeepsTheHeadingAndPlace) {
    AvatarWorld a;
    a.Frames();
    a.Push(0, 1);
    a.PhysicsSteps(3);
    a.Release();
    // One physics step takes in the released stick before the resting place is noted; the five
    // after it must not move the avatar at all.
    a.PhysicsSteps(1);
    const glm::vec3 at = a.position();
    a.PhysicsSteps(5);
    EXPECT_EQ(a.position(), at);
    EXPECT_NEAR(DeltaAngle(Yaw(*a.avatar), -90), 0, 1e-3f);
    EXPECT_EQ(a.anim->GetFloat("Speed_f"), 0.0f);
}

TEST(PlayerControllerScript, SmoothTurnTakesTheShortWayRound) {
    AvatarWorld a;
    a.player->smoothRotation = 0.5f;
    a.Frames();
    a.avatar->transform().SetEulerAngles({0, 170, 0});
    // Heading -170, that is 190: twenty degrees on, across 180.
    const float r = -80.0f * 3.14159265f / 180.0f;
    // The heading is the stick's angle from straight up less 90 degrees, so -80 gives -170. Both
    // parts, about -0.98 and 0.17, lie outside the dead zone.
    a.Push(std::sin(r), std::cos(r));
    a.PhysicsSteps(1);
    // Each physics step covers half of the angle still left: 10 of the 20 degrees lead from 170 to
    // 180, then 5 of the remaining 10 lead to 185, which is -175. Going the long way round would
    // turn back through 0.
    EXPECT_NEAR(DeltaAngle(Yaw(*a.avatar), 180), 0, 1e-3f);
    a.PhysicsSteps(1);
    EXPECT_NEAR(DeltaAngle(Yaw(*a.avatar), -175), 0, 1e-3f);

    // A factor beyond 1 counts as 1: the turn is done in one step.
    a.player->smoothRotation = 7;
    a.Push(1, 0);
    a.PhysicsSteps(1);
    EXPECT_NEAR(DeltaAngle(Yaw(*a.avatar), 0), 0, 1e-3f);
}

TEST(PlayerControllerScript, RunButtonHeldRunsAndReleaseWalks) {
    AvatarWorld a;
    a.Frames();
    a.Push(1, 0);
    // The touch is held down across the frames that follow and let go only further below, so the
    // button counts as pressed in between.
    a.feed().TouchDown(0, AvatarWorld::kRunButtonCentre);
    a.Frames();
    EXPECT_FLOAT_EQ(a.player->speed, 18);
    EXPECT_TRUE(a.anim->GetBool("Run_b"));
    // With the stick fully right the travel is all along +z, so that one component is the whole
    // speed.
    EXPECT_NEAR(a.Travel(10).z, 18, 1e-3f);

    // Letting the stick go clears "Run_b" at the next physics step; the speed stays
    // up until the button is released.
    a.Release();
    a.PhysicsSteps(1);
    EXPECT_FALSE(a.anim->GetBool("Run_b"));
    EXPECT_FLOAT_EQ(a.player->speed, 18);

    a.feed().TouchUp(0, AvatarWorld::kRunButtonCentre);
    a.Frames();
    EXPECT_EQ(a.player->speed, 15);
    EXPECT_FALSE(a.anim->GetBool("Run_b"));
    a.Push(1, 0);
    EXPECT_NEAR(a.Travel(10).z, 15, 1e-3f);
}

TEST(PlayerControllerScript, UnmatchedPressOrReleaseStaysBetweenTheTwoSpeeds) {
    AvatarWorld a;
    a.Frames();
    a.player->SlowDown();
    EXPECT_EQ(a.player->speed, 15) << "release without a press";
    a.player->SpeedUp();
    // Running is 1.2 times the walking speed, and it must be applied once: 15 becomes 18, and a
    // second press must not make it 21.6.
    a.player->SpeedUp();
    EXPECT_FLOAT_EQ(a.player->speed, 18) << "second press without a release";
    EXPECT_TRUE(a.player->running());
    a.player->SlowDown();
    // Likewise a second release must not divide again, which would leave 12.5. The comparison is
    // exact, so walking speed has to come back without rounding drift.
    a.player->SlowDown();
    EXPECT_EQ(a.player->speed, 15) << "exactly the walking speed again";
    EXPECT_FALSE(a.player->running());
}

TEST(PlayerControllerScript, RunButtonOutlivesAReplacedAvatar) {
    AvatarWorld a;
    a.Frames();
    // Only the avatar goes; the button stays in the scene with whatever the old controller had
    // hooked to it. The frame after this lets the removal finish before the button is tapped.
    a.world().Destroy(*a.avatar);
    a.Frames();
    a.Tap("Run Button");  // reaches no removed avatar
    a.SpawnAvatar();
    a.Frames();
    a.feed().TouchDown(0, AvatarWorld::kRunButtonCentre);
    a.Frames();
    // The new avatar has hooked itself to the same button, and its speed is raised just once.
    EXPECT_FLOAT_EQ(a.player->speed, 18);
    a.feed().TouchUp(0, AvatarWorld::kRunButtonCentre);
    a.Frames();
    EXPECT_EQ(a.player->speed, 15);
}

TEST(PlayerControllerScript, MissingCollaboratorsAreSkipped) {
    GameHarness game;
    World& world = game.world();
    GameObject& avatar = world.CreateObject("Avatar");
    // This avatar has no rigid body or animator, and its world has no joystick or run button, so
    // each use of them must be skipped.
    auto& player = avatar.AddComponent<PlayerControllerScript>();
    player.SpeedUp();
    game.Frames(10);
    EXPECT_EQ(avatar.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(player.horizontal, 0.0f);
    // The speed raised before the first frame is still there after ten, so starting up does not
    // reset it.
    EXPECT_FLOAT_EQ(player.speed, 18);

    // A joystick that goes away leaves the avatar at rest, not walking on its last values.
    AvatarWorld a;
    a.Frames();
    a.Push(1, 0);
    // Only the joystick component is destroyed, while the stick is still pushed, so the
    // controller's last reading was a full push to the right.
    a.world().Destroy(*a.stick);
    a.Frames(2);  // gone at the end of the first
    EXPECT_EQ(a.player->horizontal, 0.0f);
    const glm::vec3 at = a.position();
    a.PhysicsSteps(3);
    EXPECT_EQ(a.position(), at);
}

TEST(PlayerControllerScript, ContentSetsTheFieldsAndTheButtonsCallTheOperations) {
    GameHarness game;
    World& world = game.world();
    ASSERT_TRUE(game.Build(R"(scene: Walk
objects:
  - name: Avatar
    tag: Player
    components:
      - type: Rigidbody
      - type: Animator
      - type: PlayerControllerScript
        speed: 10
        smoothRotation: 0.25
        canMove: false
  - name: Pad
    components:
      - type: EventTrigger
        onPointerDown:
          - {target: Avatar, method: SpeedUp}
        onPointerUp:
          - {target: Avatar, method: SlowDown}
        onPointerClick:
          - {target: Avatar, method: SetMovement, argument: false}
)"));
    auto* player = world.Find("Avatar")->GetComponent<PlayerControllerScript>();
    EXPECT_EQ(player->speed, 10);
    EXPECT_EQ(player->smoothRotation, 0.25f);
    // Checked before any frame runs, because the first frame would set it to true.
    EXPECT_FALSE(player->canMove);
    auto* pad = world.Find("Pad")->GetComponent<EventTrigger>();
    // The trigger's handlers are called directly, without a touch or a canvas, so only the wiring
    // from the scene text is tested. Starting from 10, the same factor of 1.2 gives 12.
    pad->OnPointerDown({});
    EXPECT_FLOAT_EQ(player->speed, 12);
    pad->OnPointerUp({});
    EXPECT_EQ(player->speed, 10);
    // Turned on first, so that the false passed by the click has something to change.
    player->canMove = true;
    pad->OnPointerClick({});
    EXPECT_FALSE(player->canMove);
}

}  // namespace
}  // namespace cid::test
