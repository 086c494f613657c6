// Conversation zones: the chat button, starting the NPC's conversation, the mark over
// its head, and how the NPC turns toward the avatar and back.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "TalkZoneScene.h"
#include "game/quests/NPCMovement.h"
#include "game/zones/DialogueZone.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"

namespace cid::test {
namespace {

// Stands an NPC at the origin, walks the avatar around it and checks the chat button, the
// conversation and the NPC's yaw. Entering the zone offers the button and turns a standing NPC, a
// click starts the conversation, and leaving takes the button back and turns the NPC most of the
// way home. A button that is being pressed outlives the leave until it is let go. The last fixture
// swaps the handmade NPC for the game's own template and looks for a button that flickers as the
// person turns.
constexpr const char* kDatabase = R"(
actors:
  Tia Mei:
quests: []
conversations:
  - id: 1
    title: Oi
    nodes:
      - id: 0
        speaker: Tia Mei
        text: Oi, tudo bem?
)";

// The box reaches 2 units from the centre on each axis, so 1.5 is inside and 20 well outside. Both
// children carry a RawImage and only one is on layer 8, which lets a test check that the right one
// is hidden.
constexpr const char* kNpc = R"(
  - name: Tia Mei
    components:
      - type: BoxCollider
        isTrigger: true
        size: [4, 4, 4]
      - type: ConversationStarter
        conversation: Oi
      - type: DialogueZone
    children:
      - name: Icone do Mapa
        layer: 8
        components:
          - type: RawImage
      - name: Marca
        components:
          - type: RawImage
)";

class DialogueZoneTest : public testing::Test, public TalkZoneScene {
protected:
    void SetUp() override { Start(kNpc, kDatabase); }
    GameObject& Npc() { return *world().Find("Tia Mei"); }
    DialogueZone& GetZone() { return *Npc().GetComponent<DialogueZone>(); }
    // In degrees: 0 faces +Z, 90 faces +X and 180 faces -Z.
    float Yaw() { return Npc().transform().eulerAngles().y; }
};

TEST_F(DialogueZoneTest, NoConversationStartsByItselfAndChatStartsItHidingTheMark) {
    EXPECT_FALSE(Dialogue::IsConversationActive());
    WalkTo({0, 0, 1.5f});
    Button* chat = Shown();
    ASSERT_NE(chat, nullptr);
    chat->Click();
    EXPECT_TRUE(Dialogue::IsConversationActive());
    EXPECT_TRUE(Logged("Sound:ChatButton Not Found!"));
    EXPECT_EQ(world().Find("Marca"), nullptr) << "the mark is hidden";
    EXPECT_NE(world().Find("Icone do Mapa"), nullptr) << "the minimap's icon is not the mark";
    Frames(1);
    EXPECT_EQ(Shown(), nullptr) << "the button was given back";
}

TEST_F(DialogueZoneTest, AStandingNpcFacesTheAvatarAboutTheVerticalAxisOnly) {
    // Aiming straight at a point 2 away and 1.5 up would pitch the NPC by about 37 degrees.
    WalkTo({2, 1.5f, 0});
    EXPECT_NEAR(Yaw(), 90, 0.01);
    EXPECT_NEAR(Npc().transform().eulerAngles().x, 0, 0.01) << "no tilt toward a taller avatar";
    WalkTo({0, 0, -1.5f});
    EXPECT_NEAR(Yaw(), 180, 0.01);
}

TEST_F(DialogueZoneTest, LeavingTurnsTheNpcSevenTenthsOfTheWayBack) {
    WalkTo({1.5f, 0, 0});
    ASSERT_NEAR(Yaw(), 90, 0.01);
    // Half angles of 45 and 0 degrees blend to a sine part of 0.3 * 0.707 = 0.212 and a cosine
    // part of 0.212 + 0.7 = 0.912, which is 13.1 degrees, or 26.2 in full. An even turn would give
    // 27, outside the tolerance.
    WalkTo({-20, 0, 0});
    // The normalised interpolation of 0.7 from 90 degrees toward 0 lands near 26 degrees.
    EXPECT_NEAR(Yaw(), 26.2, 0.2);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(DialogueZoneTest, AWalkingNpcKeepsItsDirection) {
    auto& walk = Npc().AddComponent<NPCMovement>();
    // Slow enough that the NPC stays practically at the origin while the avatar walks in and out.
    walk.speed = 0.01f;
    GetZone().npcMovement = Handle<NPCMovement>(walk);
    walk.DefineDirection({0, 0, -30});
    ASSERT_NEAR(Yaw(), 180, 0.01);
    // A standing NPC would turn to 90 here.
    WalkTo({1.5f, 0, 0});
    EXPECT_NEAR(Yaw(), 180, 0.01);
    WalkTo({-20, 0, 0});
    EXPECT_NEAR(Yaw(), 180, 0.01) << "the turn back faces its walking target";
}

TEST_F(DialogueZoneTest, AnNpcHiddenWhileTheAvatarStandsByGivesItsButtonBack) {
    WalkTo({0, 0, 1.5f});
    ASSERT_NE(Shown(), nullptr);
    // The avatar does not move, so only the hiding can bring the button back.
    Npc().SetActive(false);
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
}

// The avatar lets go of "chat" wherever it walked meanwhile: a press is never lost.
TEST_F(DialogueZoneTest, AHeldChatButtonStaysUntilItIsLetGo) {
    WalkTo({0, 0, 1.5f});
    Button* chat = Shown();
    ASSERT_NE(chat, nullptr);
    const Handle<Button> held(chat);
    chat->OnPointerDown({});
    WalkTo({-20, 0, 0});
    EXPECT_EQ(Shown(), chat) << "kept while held";
    WalkTo({0, 0, 1.5f});
    EXPECT_EQ(Shown(), chat) << "the same button on the way back";
    // Looked up through the bar's transform because the slot is inactive, and World's Find passes
    // over inactive objects.
    EXPECT_EQ(world().Find("Bar")->transform().Find("Button Slot 2")->gameObject().activeSelf(), false)
        << "no second chat button";
    WalkTo({-20, 0, 0});
    // The click follows the release, so the button has to survive the release and go only by the
    // end of the frame.
    chat->OnPointerUp({});
    chat->OnPointerClick({});
    EXPECT_TRUE(Dialogue::IsConversationActive()) << "the press that began in the zone counts";
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(held);
    // Otherwise the conversation would still be active at the final check of this test.
    Dialogue::StopConversation();

    // Let go off the button: no conversation, and the button goes.
    WalkTo({0, 0, 1.5f});
    chat = Shown();
    ASSERT_NE(chat, nullptr);
    chat->OnPointerDown({});
    WalkTo({-20, 0, 0});
    // A release with no click after it stands for a finger lifted elsewhere.
    chat->OnPointerUp({});
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(Dialogue::IsConversationActive());
}

// A townsperson of the game turns to face the avatar: standing still anywhere around
// them, the avatar is offered "chat" steadily or not at all, never on and off.
class TownspersonZoneTest : public testing::Test, public TalkZoneScene {
protected:
    void SetUp() override {
        // The instance named in the next line comes from these templates, so they must be loaded
        // first.
        ASSERT_TRUE(GameTemplates());
        Start("  - {instance: Morador, name: Tia Mei, set: {ConversationStarter: {conversation: Oi}}}\n", kDatabase);
    }
};

TEST_F(TownspersonZoneTest, TheChatButtonHoldsStillWhileThePersonTurns) {
    for (const float distance : {2.0f, 2.6f, 3.4f, 4.0f})
        for (const float degrees : {0.0f, 30.0f, 45.0f, 60.0f, 135.0f}) {
            const float rad = glm::radians(degrees);
            WalkTo({distance * std::sin(rad), 0, distance * std::cos(rad)});
            // The second walk starts where the avatar already is, so the button is sampled after
            // the arrival.
            WalkTo({distance * std::sin(rad), 0, distance * std::cos(rad)});
            // May be null: at the longer distances no button is an accepted answer, as long as it
            // stays that way.
            const Button* first = Shown();
            int changes = 0;
            for (int frame = 0; frame < 60; ++frame) {
                Frames(1);
                // Comparing pointers also counts a button that was replaced by a new one.
                if (Shown() != first) ++changes;
            }
            EXPECT_EQ(changes, 0) << distance << " away at " << degrees << " degrees";
            // Divides the distances: at 2.0 and 2.6 chat must be offered, at 3.4 and 4.0 it need
            // only be steady.
            if (distance < 2.7f) {
                EXPECT_NE(first, nullptr) << distance << " away at " << degrees << " degrees";
            }
            WalkTo({-20, 0, 0});
        }
}

}  // namespace
}  // namespace cid::test
