// Action zones: the button they offer, what using it does, and giving it back.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>

#include "ZoneScene.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"

namespace cid::test {
namespace {

// Counts the raises of ActionZone.ActionEvent while it is enabled.
class ActionCounter : public Behaviour {
public:
    int heard = 0;
    void OnEnable() override { ActionZone::ActionEvent.Subscribe<&ActionCounter::Heard>(*this); }
    void OnDisable() override { ActionZone::ActionEvent.Unsubscribe<&ActionCounter::Heard>(*this); }
    void Heard() { ++heard; }
};

class ActionZoneTest : public ZoneScene {
protected:
    ActionCounter& counter = world().CreateObject("Counter").AddComponent<ActionCounter>();
};

TEST_F(ActionZoneTest, UsingACollectableZoneAwardsPlaysRemovesAndTells) {
    ActionZone& zone = AddZone("Lixeira", 0);
    zone.IsCollectable = true;
    zone.bonusPoints = 10;
    zone.moneyValue = 5;
    const Handle<GameObject> zoneObject(zone.gameObject());
    AddAvatar();
    Frames(1);
    WalkTo(0);
    ASSERT_TRUE(zone.actionButton);

    zone.actionButton->Click();
    EXPECT_EQ(PlayerManagerScript::GetScore(), 10);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 5);
    EXPECT_TRUE(Log::Contains("Sound:ActionButton Not Found!")) << "the registry was asked for the sound";
    EXPECT_EQ(counter.heard, 1);

    Frames(1);
    EXPECT_FALSE(zoneObject) << "WantToDestroy removes the zone";
    EXPECT_FALSE(slot1->activeSelf()) << "its removal gives the button back";
    EXPECT_EQ(Shown(*slot1), nullptr);
}

// The zone is removed at the end of the frame; until then its button still answers.
TEST_F(ActionZoneTest, TwoPressesInTheFrameTheZoneGoesUseItOnce) {
    ActionZone& zone = AddZone("Lixeira", 0);
    zone.IsCollectable = true;
    zone.moneyValue = 5;
    AddAvatar();
    Frames(1);
    WalkTo(0);
    ASSERT_TRUE(zone.actionButton);
    zone.actionButton->Click();
    zone.actionButton->Click();
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 5);
    EXPECT_EQ(counter.heard, 1);
}

// A zone that stays gives its button back after each use: tapping again does nothing
// until the avatar has left and come back.
TEST_F(ActionZoneTest, AZoneThatStaysIsUsedOncePerVisit) {
    ActionZone& zone = AddZone("Placa", 0);
    zone.bonusPoints = 10;
    zone.WantToDestroy = false;
    AddAvatar();
    Frames(1);
    WalkTo(0);
    ASSERT_TRUE(zone.actionButton);
    Button& shown = *zone.actionButton;
    shown.Click();
    shown.Click();  // same frame: the button is still on screen until the frame ends
    Frames(1);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 0) << "not collectable: no award";
    EXPECT_EQ(counter.heard, 1);
    EXPECT_FALSE(zone.actionButton);
    EXPECT_FALSE(slot1->activeSelf());
    EXPECT_EQ(Shown(*slot1), nullptr);

    WalkTo(0.2f);  // still inside: nothing new is offered
    EXPECT_FALSE(zone.actionButton);
    WalkTo(5);
    WalkTo(0);
    ASSERT_TRUE(zone.actionButton);
    zone.actionButton->Click();
    EXPECT_EQ(counter.heard, 2);
}

TEST_F(ActionZoneTest, AFalseConditionIgnoresTheAvatar) {
    ActionZone& zone = AddZone("Fechada", 0);
    // Without a dialogue service any condition that names a quest is false.
    zone.condition.requiredStates.push_back({"Reciclagem", QuestState::Active});
    AddAvatar();
    Frames(1);
    WalkTo(0);
    EXPECT_FALSE(zone.actionButton);
    EXPECT_FALSE(slot1->activeSelf());
    WalkTo(5);
    EXPECT_FALSE(slot1->activeSelf());
}

TEST_F(ActionZoneTest, OnlyTheAvatarIsOffered) {
    ActionZone& zone = AddZone("Banco", 0);
    AddAvatar();
    avatar->SetTag("Untagged");
    Frames(1);
    WalkTo(0);
    EXPECT_FALSE(zone.actionButton);
}

// Two colliders of the avatar enter in one step: one button, one slot.
TEST_F(ActionZoneTest, ASecondColliderOfTheAvatarTakesNoSecondSlot) {
    ActionZone& zone = AddZone("Banco", 0);
    AddAvatar().AddComponent<BoxCollider>().SetSize(glm::vec3(0.4f));
    Frames(1);
    WalkTo(0);
    ASSERT_TRUE(zone.actionButton);
    EXPECT_TRUE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());
    WalkTo(5);
    EXPECT_FALSE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());
}

// No leave is heard from a zone that goes away or is hidden with the avatar inside.
TEST_F(ActionZoneTest, AZoneRemovedOrHiddenWhileHoldingGivesItsButtonBack) {
    const std::function<void(World&, GameObject&)> goAway[] = {
        [](World& w, GameObject& zone) { w.Destroy(zone); },
        [](World&, GameObject& zone) { zone.SetActive(false); },
    };
    AddAvatar();
    float x = 0;
    for (const auto& leave : goAway) {
        x += 20;
        ActionZone& going = AddZone("Some", x);
        ActionZone& stays = AddZone("Fica", x);
        Frames(1);
        WalkTo(x);
        ASSERT_TRUE(going.actionButton && stays.actionButton);
        const Handle<Button> kept = stays.actionButton;
        leave(world(), going.gameObject());
        Frames(1);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->transform().parent(), &slot1->transform());
        EXPECT_FALSE(slot2->activeSelf());
        WalkTo(x + 10);
        EXPECT_FALSE(slot1->activeSelf());
    }
}

// A dialogue service with one quest, for conditions and scripted actions that change.
constexpr const char* kDatabase = R"(
variables:
  Sucata: 0
quests:
  - title: Reciclagem
    state: active
    entries:
      - { description: Junte sucata, state: active }
)";

class ContentFolder {
public:
    ContentFolder() : dir_(std::filesystem::temp_directory_path() / ("cid-zones-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "dialogue");
        std::ofstream(dir_ / "dialogue" / "database.yaml") << kDatabase;
    }
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The zone's scripted action ends the quest its condition needs: leaving afterwards
// must still give the button back, or the slot stays busy for the rest of the scene.
TEST_F(ActionZoneTest, TheButtonIsGivenBackOnLeaveEvenWhenTheConditionNoLongerHolds) {
    static const ContentFolder folder;
    DialogueManager::SetContentDirectory(folder.dir());
    ASSERT_TRUE(Build(R"(scene: Ferro-velho
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Sucata
    components:
      - type: BoxCollider
        isTrigger: true
        size: [2, 2, 2]
      - type: ScriptedActionComponent
        questStates:
          - {title: Reciclagem, state: success}
        variables:
          - {name: Sucata, operation: Add, value: 1}
      - type: ActionZone
        WantToDestroy: false
        IsCollectable: true
        bonusPoints: 3
        moneyValue: 2
        xp: 0
        condition:
          requiredStates:
            - {title: Reciclagem, state: active}
)"));
    ASSERT_TRUE(Dialogue::IsAvailable());
    ActionZone& zone = *world().Find("Sucata")->GetComponent<ActionZone>();
    AddAvatar();
    Frames(1);
    WalkTo(0);
    ASSERT_TRUE(zone.actionButton);
    zone.actionButton->Click();
    EXPECT_EQ(Dialogue::GetVariable("Sucata"), DialogueValue(1.0));
    EXPECT_EQ(Dialogue::GetQuestState("Reciclagem"), QuestState::Success);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 3);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 2);

    WalkTo(5);
    EXPECT_FALSE(zone.actionButton);
    EXPECT_FALSE(slot1->activeSelf());
    WalkTo(0);
    EXPECT_FALSE(zone.actionButton) << "the condition is false now";
}

}  // namespace
}  // namespace cid::test
