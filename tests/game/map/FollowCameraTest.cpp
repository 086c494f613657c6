/*
 * Checks how a camera is placed by the avatar and then follows it. CameraInitialPosition puts the
 * camera at the avatar's position plus a distance and enables MoveCameraScript, which takes its
 * offset from that placement in a later frame and holds it from then on. The order is therefore
 * avatar, updatePosition, one frame, and only then moves of the avatar. FollowPlayer is tested
 * apart, as it needs no placement.
 */
#include <gtest/gtest.h>

#include "game/map/CameraInitialPosition.h"
#include "game/map/FollowPlayer.h"
#include "game/map/MoveCameraScript.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

GameObject& Avatar(World& world, glm::vec3 at) {
    GameObject& o = world.CreateObject("Avatar");
    o.SetTag("Player");
    o.transform().SetPosition(at);
    return o;
}

// A camera as a scene file sets it up: placement first, then the follower.
GameObject& FollowCamera(GameHarness& game, const char* extraFields = "") {
    // The extra fields are appended to the end of the text, so they belong to the last component,
    // MoveCameraScript, and need its eight spaces of indentation.
    const std::string text = std::string(R"(scene: Cameras
objects:
  - name: Main Camera
    position: [1, 2, 3]
    rotation: [40, 270, 0]
    components:
      - type: Camera
      - type: CameraInitialPosition
        distanceFromPlayer: [12.5, 15.5, 0]
      - type: MoveCameraScript
)") + extraFields;
    EXPECT_TRUE(game.Build(text));
    return *game.Find("Main Camera");
}

TEST(CameraInitialPosition, PlacesTheCameraOnlyOnceThereIsAnAvatar) {
    GameHarness game;
    World& world = game.world();
    GameObject& camera = FollowCamera(game);
    auto& placement = *camera.GetComponent<CameraInitialPosition>();
    auto& follow = *camera.GetComponent<MoveCameraScript>();
    EXPECT_EQ(placement.moveCameraScript.get(), &follow);
    EXPECT_FALSE(follow.enabled()) << "disabled from creation";

    // Without an avatar the call changes nothing: the camera keeps its scene position and the
    // follower stays off.
    placement.updatePosition();
    game.Frames(3);
    EXPECT_EQ(camera.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(follow.enabled());

    const glm::quat rotation = camera.transform().rotation();
    GameObject& avatar = Avatar(world, {4, 0, -6});
    placement.updatePosition();
    // The avatar at (4, 0, -6) plus (12.5, 15.5, 0).
    EXPECT_EQ(camera.transform().position(), glm::vec3(16.5f, 15.5f, -6));
    EXPECT_TRUE(follow.enabled());
    game.Frames();
    EXPECT_EQ(follow.offset, glm::vec3(12.5f, 15.5f, 0));

    avatar.transform().SetPosition({-10, 1, 30});
    game.Frames();
    // The offset is added on all three axes, height included: -10 + 12.5, 1 + 15.5 and 30 + 0.
    EXPECT_EQ(camera.transform().position(), glm::vec3(2.5f, 16.5f, 30));
    EXPECT_EQ(camera.transform().rotation(), rotation) << "the follower never turns the camera";
}

TEST(CameraInitialPosition, EnablingPlacesTheCameraAndACameraWithoutFollowerIsOnlyPlaced) {
    GameHarness game;
    World& world = game.world();
    Avatar(world, {1, 0, 1});
    GameObject& camera = world.CreateObject("Minimap Camera");
    // The object is inactive while the component is added, so the distance is set before the
    // enabling that uses it.
    camera.SetActive(false);
    auto& placement = camera.AddComponent<CameraInitialPosition>();
    placement.distanceFromPlayer = {0, 50, 0};
    camera.SetActive(true);
    EXPECT_EQ(camera.transform().position(), glm::vec3(1, 50, 1)) << "placed when enabled";
    EXPECT_FALSE(placement.moveCameraScript);
    camera.transform().SetPosition({0, 0, 0});
    placement.SetEnabled(false);
    placement.SetEnabled(true);
    EXPECT_EQ(camera.transform().position(), glm::vec3(1, 50, 1));
}

TEST(MoveCameraScript, SmoothingCoversItsShareOfTheWayEachFrame) {
    GameHarness game;
    World& world = game.world();
    GameObject& camera = FollowCamera(game, "        cameraSmooth: 0.5\n");
    auto& follow = *camera.GetComponent<MoveCameraScript>();
    EXPECT_EQ(follow.cameraSmooth, 0.5f);
    GameObject& avatar = Avatar(world, {0, 0, 0});
    camera.GetComponent<CameraInitialPosition>()->updatePosition();
    // The follower takes its offset in this frame; if the avatar moved first, the move would
    // become part of the offset.
    game.Frames();
    avatar.transform().SetPosition({0, 0, 8});
    // Each frame covers half of what is left of the 8 units: 4, then 2, 1 and 0.5.
    const float expected[] = {4, 6, 7, 7.5f};
    for (float z : expected) {
        game.Frames();
        EXPECT_FLOAT_EQ(camera.transform().position().z, z);
    }

    // A factor above 1 counts as 1: no overshoot.
    follow.cameraSmooth = 3;
    // From 7.5 a factor of 1 lands on 8, where an unlimited 3 would reach 7.5 + 3 * 0.5 = 9.
    game.Frames();
    EXPECT_FLOAT_EQ(camera.transform().position().z, 8);
}

TEST(MoveCameraScript, FollowsAReplacedAvatarFromWhereTheCameraIsPlacedForIt) {
    GameHarness game;
    World& world = game.world();
    GameObject& camera = FollowCamera(game);
    auto& placement = *camera.GetComponent<CameraInitialPosition>();
    GameObject& first = Avatar(world, {0, 0, 0});
    placement.updatePosition();
    game.Frames();

    // The first avatar is gone before the second is made, so there is only one object tagged
    // Player to find.
    world.Destroy(first);
    game.Frames();
    GameObject& second = Avatar(world, {100, 0, 100});
    placement.updatePosition();
    game.Frames();
    second.transform().SetPosition({90, 0, 100});
    game.Frames();
    // The second placement put the camera at x = 112.5, and the avatar's move by -10 takes it to
    // 102.5.
    EXPECT_EQ(camera.transform().position(), glm::vec3(102.5f, 15.5f, 100));
}

TEST(FollowPlayer, CopiesTheGroundPositionAndKeepsItsHeight) {
    GameHarness game;
    World& world = game.world();
    GameObject& shadow = world.CreateObject("Ground Effect");
    shadow.transform().SetPosition({0, 0.1f, 0});
    shadow.AddComponent<FollowPlayer>();
    game.Frames();
    EXPECT_EQ(shadow.transform().position(), glm::vec3(0, 0.1f, 0)) << "no avatar yet";

    GameObject& avatar = Avatar(world, {3, 5, -2});
    game.Frames();
    // Only x and z are copied; the avatar's heights of 5 and 9 leave the shadow at 0.1.
    EXPECT_EQ(shadow.transform().position(), glm::vec3(3, 0.1f, -2));
    avatar.transform().SetPosition({-7, 9, 11});
    game.Frames();
    EXPECT_EQ(shadow.transform().position(), glm::vec3(-7, 0.1f, 11));
}

}  // namespace
}  // namespace cid::test
