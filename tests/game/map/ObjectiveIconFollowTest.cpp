/*
 * Checks where an objective's icon stands. It stays over its objective while the avatar is within
 * 40 units or the map is enlarged; otherwise it sits 40 units from the avatar, in the objective's
 * direction. Distance is measured in x and z only, and the icon's height is left alone. The tests
 * place the avatar, run frames and read the icon's world position, so a change shows only after
 * the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/map/ObjectiveIconFollow.h"
#include "platform/core/World.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The icon is a child of the objective, 30 above it, so its resting place is (10, 30, 20) and it
// is carried along when the objective moves. The component is never handed the avatar; the tests
// check that it finds the object tagged Player. maxDistance keeps its default, on which the 40 in
// the expected values rests.
struct IconWorld : GameHarness {
    IconWorld() {
        objective = &world().CreateObject("Objective");
        objective->transform().SetPosition({10, 0, 20});
        icon = &world().CreateObject("Icon", &objective->transform());
        icon->transform().SetLocalPosition({0, 30, 0});
        follow = &icon->AddComponent<ObjectiveIconFollow>();
        avatar = &world().CreateObject("Avatar");
        avatar->SetTag("Player");
    }

    GameObject* objective = nullptr;
    GameObject* icon = nullptr;
    GameObject* avatar = nullptr;
    ObjectiveIconFollow* follow = nullptr;
};

TEST(ObjectiveIconFollow, FarObjectiveRidesTheCircleAroundTheAvatar) {
    struct Case {
        const char* what;
        glm::vec3 avatar;
        bool expanded;
        glm::vec2 icon;  // x, z
    };
    // The avatar stands along +x from the objective at (10, 20), a little above it.
    const Case cases[] = {
        {"100 away", {110, 3, 20}, false, {70, 20}},
        {"exactly 40 away", {50, 3, 20}, false, {10, 20}},
        {"near", {30, 3, 20}, false, {10, 20}},
        {"diagonal, 50 away", {40, 0, 60}, false, {16, 28}},
        {"enlarged map, far", {110, 3, 20}, true, {10, 20}},
    };
    // Far places are the avatar's position plus 40 units toward the objective: 110 - 40 = 70 in
    // the first case. For the diagonal, the way from (40, 60) to (10, 20) is (-30, -40), 50 long;
    // scaled to 40 it is (-24, -32), which gives (16, 28).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IconWorld w;
        w.avatar->transform().SetPosition(c.avatar);
        w.follow->mapExpansionEnabled = c.expanded;
        w.Frames();
        const glm::vec3 at = w.icon->transform().position();
        EXPECT_NEAR(at.x, c.icon.x, 1e-4f);
        EXPECT_NEAR(at.z, c.icon.y, 1e-4f);
        EXPECT_EQ(at.y, 30.0f) << "keeps its own height";
        EXPECT_EQ(w.follow->player.get(), w.avatar);
        EXPECT_EQ(w.follow->parent.get(), w.objective);
    }
}

TEST(ObjectiveIconFollow, SwitchesModeWhenTheMapIsEnlarged) {
    IconWorld w;
    w.avatar->transform().SetPosition({110, 0, 20});
    w.Frames();
    EXPECT_NEAR(w.icon->transform().position().x, 70, 1e-4f);
    w.follow->mapExpansionEnabled = true;
    w.Frames();
    EXPECT_NEAR(w.icon->transform().position().x, 10, 1e-4f);
    w.follow->mapExpansionEnabled = false;
    // The avatar is now 100 away along z instead of x, so the icon must take the new direction:
    // -80 + 40 = -40.
    w.avatar->transform().SetPosition({10, 0, -80});
    w.Frames();
    EXPECT_NEAR(w.icon->transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(w.icon->transform().position().z, -40, 1e-4f);
}

TEST(ObjectiveIconFollow, NoNaNAndLateAvatar) {
    // A negative maxDistance with the avatar on the objective would divide by zero.
    IconWorld w;
    w.follow->maxDistance = -1;
    w.avatar->transform().SetPosition({10, 0, 20});
    w.Frames();
    const glm::vec3 at = w.icon->transform().position();
    // Any distance is above -1, so the icon counts as far although there is no direction to the
    // objective. NaN equals nothing, so this comparison would also catch it.
    EXPECT_EQ(at, glm::vec3(10, 30, 20));

    // Without an avatar the icon stands over its objective, and an avatar that comes
    // later is followed.
    GameHarness game;
    World& world = game.world();
    GameObject& objective = world.CreateObject("Objective");
    GameObject& icon = world.CreateObject("Icon", &objective.transform());
    icon.AddComponent<ObjectiveIconFollow>();
    game.Frames();
    EXPECT_EQ(icon.transform().position(), glm::vec3(0.0f));
    // The component has already run a frame without an avatar, so a single search at the start
    // would miss this one. From z = 100, 40 units toward the objective at 0 gives 60.
    GameObject& avatar = world.CreateObject("Avatar");
    avatar.SetTag("Player");
    avatar.transform().SetPosition({0, 0, 100});
    game.Frames();
    EXPECT_NEAR(icon.transform().position().z, 60, 1e-4f);
}

TEST(ObjectiveIconFollow, OnlyAnIconThatGoesSomewhereElseIsMoved) {
    // A still icon stays filed as still by the renderers: its placement is touched only
    // when its place changes, and put right when something else moved it.
    IconWorld w;
    // Turning the parent makes the icon's local and world axes differ, so mixing up the two spaces
    // would show in the positions and stamps below.
    w.objective->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    w.avatar->transform().SetPosition({30, 0, 20});
    w.Frames();
    const std::uint64_t near = w.icon->transform().changeStamp();
    // The avatar walks from 20 to about 25.5 units away, still within 40, so the icon has no
    // reason to move.
    w.avatar->transform().SetPosition({35, 0, 25});
    w.Frames(3);
    EXPECT_EQ(w.icon->transform().changeStamp(), near) << "a near objective's icon stands while the avatar walks";

    w.avatar->transform().SetPosition({110, 0, 20});
    w.Frames();
    EXPECT_NEAR(w.icon->transform().position().x, 70, 1e-4f);
    EXPECT_NEAR(w.icon->transform().position().y, 30, 1e-4f);
    const std::uint64_t far = w.icon->transform().changeStamp();
    w.Frames(2);
    EXPECT_EQ(w.icon->transform().changeStamp(), far) << "nothing moved";

    w.icon->transform().SetPosition({0, 30, 0});
    w.Frames();
    EXPECT_NEAR(w.icon->transform().position().x, 70, 1e-4f) << "moved by something else, it goes back";
    // The child icon is carried off the circle by its parent while the avatar stands still, so
    // watching the avatar alone would not be enough. The objective is now about 141 away, and the
    // icon must be back at 40.
    w.objective->transform().SetPosition({10, 0, 120});
    w.Frames();
    const glm::vec3 at = w.icon->transform().position();
    EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(110, 20)), 40, 1e-3f) << "its objective moved";
}

}  // namespace
}  // namespace cid::test
