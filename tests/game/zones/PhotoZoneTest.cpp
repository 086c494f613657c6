// Photo zones: one photo per zone, what it awards and runs, and the sparkle it leaves
// on the avatar.

#include <gtest/gtest.h>

#include "TalkZoneScene.h"
#include "game/player/PlayerManagerScript.h"
#include "game/zones/PhotoZone.h"
#include "platform/dialogue/Dialogue.h"

namespace cid::test {
namespace {

// The quest starts active, which is what the lighthouse's condition asks for, so the button is
// there from the first visit. `Fotos` starts at 0, so its value afterwards is the number of times
// the action ran.
constexpr const char* kDatabase = R"(
variables:
  Fotos: 0
quests:
  - title: Fotografo
    state: active
    entries:
      - { description: Tire fotos, state: active }
)";

constexpr const char* kSparkle = R"(template: Brilho
components:
  - type: ParticleSystem
    duration: 1
)";

// The box reaches 2 units either side of the origin: an avatar at x = 1.5 is inside, and one at
// its starting place of -20 is outside.
constexpr const char* kLighthouse = R"(
  - name: Farol
    components:
      - type: BoxCollider
        isTrigger: true
        size: [4, 4, 4]
      - type: PhotoZone
        bonusPoints: 10
        moneyValue: 5
        cameraTemplate: Brilho
        condition:
          requiredStates:
            - {title: Fotografo, state: active}
      - type: ScriptedActionComponent
        variables:
          - {name: Fotos, operation: Add, value: 1}
)";

class PhotoZoneTest : public testing::Test, public TalkZoneScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(Template(kSparkle));
        Start(kLighthouse, kDatabase);
        // A handle rather than a pointer, because the tests go on asking about the zone after it
        // has been destroyed.
        zone = Handle<GameObject>(world().Find("Farol"));
        WalkTo({1.5f, 0, 0});
    }
    Handle<GameObject> zone;
};

TEST_F(PhotoZoneTest, TwoPressesWithinATenthOfASecondAwardOnceAndTheZoneGoes) {
    Button* camera = Shown();
    ASSERT_NE(camera, nullptr);
    camera->Click();
    EXPECT_EQ(Shown(), nullptr) << "the button is given back at once";
    // The second press calls the zone directly, since the button was already taken away by the
    // first.
    zone->GetComponent<PhotoZone>()->TakePhoto();
    EXPECT_EQ(PlayerManagerScript::GetScore(), 10);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 5);
    EXPECT_EQ(Dialogue::GetVariable("Fotos").AsNumber(), 1) << "the scripted action ran once";
    EXPECT_TRUE(Logged("Sound:Photo Not Found!"));
    ASSERT_NE(avatar->transform().Find("Brilho(Clone)"), nullptr) << "the sparkle sits on the avatar";
    // The two waits fall either side of the tenth of a second: 0.05 s leaves the zone alive, 0.15
    // s in all does not.
    Seconds(0.05);
    EXPECT_TRUE(zone);
    Seconds(0.1);
    EXPECT_FALSE(zone) << "the zone is gone a tenth of a second after the photo";
}

TEST_F(PhotoZoneTest, TheSparkleOutlivesTheZoneForItsDuration) {
    Shown()->Click();
    Seconds(0.2);
    ASSERT_FALSE(zone);
    EXPECT_NE(avatar->transform().Find("Brilho(Clone)"), nullptr);
    // That makes 1.2 s since the photo, past the template's duration of 1 s.
    Seconds(1);
    EXPECT_EQ(avatar->transform().Find("Brilho(Clone)"), nullptr);
}

TEST_F(PhotoZoneTest, AnAvatarRemovedBeforeTheSparkleEndsIsNoTrouble) {
    Shown()->Click();
    Seconds(0.2);
    world().Destroy(*avatar);
    // Runs to 1.7 s after the photo, so the sparkle's 1 s end passes with its parent already gone.
    Seconds(1.5);
    EXPECT_FALSE(avatar);
}

TEST_F(PhotoZoneTest, LeavingGivesTheButtonBackEvenOnceTheConditionFails) {
    ASSERT_NE(Shown(), nullptr);
    // The condition now fails with the avatar still inside, so giving the button back must not
    // depend on the condition holding.
    Dialogue::SetQuestState("Fotografo", "success");
    WalkTo({-20, 0, 0});
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace cid::test
