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
        s.Start(Door(c.yaw));
        s.WalkTo(c.avatar);
        s.Tap();
        s.Frames(10);
        EXPECT_NEAR(DeltaAngle(s.Yaw(), c.opened), 0, 0.01)
            << "door at " << c.yaw << ", avatar at " << c.avatar.x << ", " << c.avatar.z;
        EXPECT_FALSE(s.Zone().isRotating) << "the swing ends on its target";
    }
}

TEST_F(OpenZoneTest, LeavingSwingsAnOpenedDoorClosedAndANeverOpenedDoorStays) {
    Start(Door(90));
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

TEST_F(OpenZoneTest, WhileTheConditionFailsOpeningDoesNothingAndTheButtonStays) {
    Start(Door(0, R"(        condition:
          requiredStates:
            - {title: Porta, state: active}
      - type: ChangeSceneScript
        name: Casa
)"),
          kDatabase);
    ASSERT_TRUE(AddScene("scene: Casa\nobjects:\n  - name: Sala\n"));
    WalkTo({1.5f, 0, 0});
    Tap();
    Frames(10);
    EXPECT_NEAR(Yaw(), 0, 0.01);
    EXPECT_FALSE(Logged("Sound:OpenButton"));
    EXPECT_NE(Shown(), nullptr);

    Dialogue::SetQuestState("Porta", "active");
    Tap();
    EXPECT_TRUE(Logged("Sound:OpenButton Not Found!"));
    Frames(1);
    EXPECT_EQ(world().Get<SceneManager>().activeSceneName(), "Casa") << "the door's scene change runs";
}
}  // namespace
}  // namespace cid::test
