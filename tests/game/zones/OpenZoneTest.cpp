// Doors: the open button, the quest condition, which way the door swings and back,
// and the scene change behind it.

#include <gtest/gtest.h>

#include "TalkZoneScene.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/zones/OpenZone.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneManager.h"

namespace cid::test {
namespace {

constexpr const char* kDatabase = R"(
quests:
  - title: Porta
    entries:
      - { description: Abra a porta }
)";

std::string Door(float yaw, const char* extra = "") {
    return std::string(R"(
  - name: Porta
    rotation: [0, )") + std::to_string(yaw) + R"(, 0]
    components:
      - type: BoxCollider
        isTrigger: true
        size: [4, 4, 4]
      - type: OpenZone
        rotatesOnOpen: true
        rotationRate: 900
)" + extra;
}

class DoorScene : public TalkZoneScene {
public:
    // The scene, and a physics step past the doors' first: an avatar that walks in from
    // now on comes to them (one there before is held back, below).
    void StartDoors(std::string_view objects, std::string_view database = "quests: []\n") {
        Start(objects, database);
        Frames(2);
    }
    OpenZone& Zone() { return *world().Find("Porta")->GetComponent<OpenZone>(); }
    float Yaw() { return world().Find("Porta")->transform().eulerAngles().y; }
    void Tap() {
        ASSERT_NE(Shown(), nullptr);
        Shown()->Click();
    }
};

class OpenZoneTest : public testing::Test, public DoorScene {};

// The door swings away from the avatar: along x for a door at 0 or 180 degrees, along z
// otherwise; a door coordinate smaller than the avatar's opens by -90.
TEST_F(OpenZoneTest, TheDoorSwingsAwayFromTheAvatar) {
    struct Case {
        float yaw;
        glm::vec3 avatar;
        float opened;
    };
    const Case cases[] = {
        {0, {1.5f, 0, 0}, 270},    {0, {-1.5f, 0, 0}, 90},  {90, {0, 0, 1.5f}, 0},   {90, {0, 0, -1.5f}, 180},
        {180, {1.5f, 0, 0}, 90},   {180, {-1.5f, 0, 0}, 270}, {270, {0, 0, 1.5f}, 180}, {270, {0, 0, -1.5f}, 0},
        {179.9999f, {1.5f, 0, 0}, 90},
    };
    for (const Case& c : cases) {
        DoorScene s;
        s.StartDoors(Door(c.yaw));
        s.WalkTo(c.avatar);
        s.Tap();
        s.Frames(10);
        EXPECT_NEAR(DeltaAngle(s.Yaw(), c.opened), 0, 0.01)
            << "door at " << c.yaw << ", avatar at " << c.avatar.x << ", " << c.avatar.z;
        EXPECT_FALSE(s.Zone().isRotating) << "the swing ends on its target";
    }
}

TEST_F(OpenZoneTest, LeavingSwingsAnOpenedDoorClosedAndANeverOpenedDoorStays) {
    StartDoors(Door(90));
    WalkTo({0, 0, 1.5f});
    WalkTo({0, 0, 20});
    EXPECT_FALSE(Zone().isRotating);
    EXPECT_NEAR(Yaw(), 90, 0.01);
    WalkTo({0, 0, 1.5f});
    Tap();
    Frames(10);
    EXPECT_NEAR(DeltaAngle(Yaw(), 0), 0, 0.01);
    WalkTo({0, 0, 20});
    Frames(10);
    EXPECT_NEAR(Yaw(), 90, 0.01);
    EXPECT_TRUE(Zone().hasRotated);
}

// A door that cannot open yet offers nothing to tap; the button comes as soon as the
// story lets it open, with the avatar standing there, and goes when it no longer may.
TEST_F(OpenZoneTest, TheButtonShowsOnlyWhileTheConditionHolds) {
    StartDoors(Door(0, R"(        condition:
          requiredStates:
            - {title: Porta, state: active}
      - type: ChangeSceneScript
        name: Casa
)"),
          kDatabase);
    ASSERT_TRUE(AddScene("scene: Casa\nobjects:\n  - name: Sala\n"));
    WalkTo({1.5f, 0, 0});
    Frames(10);
    EXPECT_EQ(Shown(), nullptr);

    Dialogue::SetQuestState("Porta", "active");
    Frames(3);
    ASSERT_NE(Shown(), nullptr);
    Dialogue::SetQuestState("Porta", "unassigned");
    Frames(3);
    EXPECT_EQ(Shown(), nullptr);
    Dialogue::SetQuestState("Porta", "active");
    Frames(3);
    Tap();
    EXPECT_TRUE(Logged("Sound:OpenButton Not Found!"));
    EXPECT_EQ(Shown(), nullptr) << "not offered again while the scene changes";
    Frames(1);
    EXPECT_EQ(world().Get<SceneManager>().activeSceneName(), "Casa") << "the door's scene change runs";
}

// Back through a door, the avatar stands on it: "Abrir" waits until it steps off and
// comes back, so the way it just came is not offered at once.
TEST_F(OpenZoneTest, AnAvatarOnTheDoorAsTheSceneBeginsIsOfferedNothingUntilItComesBack) {
    Start(R"(
  - name: Porta
    position: [-20, 0, 0]
    components:
      - type: BoxCollider
        isTrigger: true
        size: [4, 4, 4]
      - type: OpenZone
)");
    Frames(30);
    EXPECT_EQ(Shown(), nullptr);
    WalkTo({-20, 0, 10});
    WalkTo({-20, 0, 1});
    EXPECT_NE(Shown(), nullptr);
}
}  // namespace
}  // namespace cid::test
