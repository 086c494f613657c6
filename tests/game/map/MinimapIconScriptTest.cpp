// The minimap's icons: one set per kind, rebuilt whole on request.

#include <gtest/gtest.h>

#include "game/map/MinimapIconScript.h"
#include "game/map/ObjectiveIconFollow.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Only the primary icon carries ObjectiveIconFollow, the component that the map expansion test
// reads.
constexpr const char* kTemplates[] = {
    "template: Objetivo Icone\ncomponents:\n  - type: ObjectiveIconFollow\n",
    "template: Secundario Icone\n",
    "template: Chao FX\n",
    "template: Conversa Icone\n",
    "template: Video Icone\n",
};

// The tests index the icon lists in the order of the objects here: Hospital, with a collider, is
// primary 0 and Placa, without one, is 1. Of the two NPCs only Tia Mei has a conversation.
constexpr const char* kScene = R"(scene: Mapa
objects:
  - name: Minimap
    components:
      - type: MinimapIconScript
        minimapIconsObject: Icones
        primaryIconTemplate: Objetivo Icone
        secundaryIconTemplate: Secundario Icone
        FXTemplate: Chao FX
        chatIconTemplate: Conversa Icone
        videoIconTemplate: Video Icone
  - name: Icones
  - name: Hospital
    tag: PrimaryObjective
    position: [10, 0, 5]
    components:
      - type: BoxCollider
        size: [10, 4, 4]
  - name: Placa
    tag: PrimaryObjective
    position: [-3, 1, 0]
  - name: Buraco
    tag: SecundaryObjective
    position: [0, 0, 20]
  - name: Tia Mei
    tag: NPC
    position: [5, 0, 5]
    components:
      - type: ConversationStarter
        conversation: Conversa
  - name: Passante
    tag: NPC
  - name: Tela
    tag: Video
    position: [1, 2, 3]
)";

class MinimapTest : public testing::Test, public GameHarness {
protected:
    // The templates are registered before the scene that names them, and the frame at the end is
    // what makes the first icons.
    void SetUp() override {
        for (const char* text : kTemplates) ASSERT_TRUE(Template(text));
        ASSERT_TRUE(Build(kScene));
        minimap = Get<MinimapIconScript>("Minimap");
        Frames();
    }

    GameObject& Object(const char* name) { return *Find(name); }

    // Counts living objects rather than list entries, since a list can hold empty handles, as the
    // chat icons do.
    static std::size_t Alive(const std::vector<Handle<GameObject>>& icons) {
        std::size_t n = 0;
        for (const auto& icon : icons) n += icon.alive();
        return n;
    }

    // The dot product is the cosine of half the angle between the rotations, so this limit allows
    // about half a degree. The absolute value accepts a quaternion of either sign.
    static bool SameRotation(const glm::quat& a, const glm::vec3& euler) {
        return std::abs(glm::dot(a, EulerToQuat(euler))) > 1 - 1e-5f;
    }

    MinimapIconScript* minimap = nullptr;
};

TEST_F(MinimapTest, TheFirstFrameMakesAnIconOfEveryKindAboveItsTarget) {
    ASSERT_EQ(minimap->objectiveIcons.size(), 2u);
    GameObject& hospitalIcon = *minimap->objectiveIcons[0];
    EXPECT_EQ(hospitalIcon.transform().parent(), &Object("Hospital").transform());
    // The icon hangs 80 above its target while the other kinds use 70. The height is added to the
    // target's own, as the video icon shows: 2 + 70 = 72.
    EXPECT_EQ(hospitalIcon.transform().position(), glm::vec3(10, 80, 5));
    // A pitch of 90 lays the icon flat.
    EXPECT_TRUE(SameRotation(hospitalIcon.transform().rotation(), {90, 0, 0}));
    EXPECT_EQ(hospitalIcon.layer(), 8);

    ASSERT_EQ(minimap->secundaryIcons.size(), 1u);
    GameObject& holeIcon = *minimap->secundaryIcons[0];
    EXPECT_EQ(holeIcon.transform().position(), glm::vec3(0, 70, 20));
    EXPECT_TRUE(SameRotation(holeIcon.transform().rotation(), {90, 0, 90}));
    EXPECT_EQ(holeIcon.layer(), 8);

    ASSERT_EQ(minimap->videoIcons.size(), 1u);
    EXPECT_EQ(minimap->videoIcons[0]->transform().position(), glm::vec3(1, 72, 3));
    EXPECT_EQ(minimap->videoIcons[0]->transform().parent(), &Object("Tela").transform());

    // Only the NPC who can talk gets a chat icon, under the common parent.
    ASSERT_EQ(minimap->chatIcons.size(), 2u);
    ASSERT_TRUE(minimap->chatIcons[0]);
    EXPECT_EQ(minimap->chatIcons[0]->transform().parent(), &Object("Icones").transform());
    EXPECT_EQ(minimap->chatIcons[0]->transform().position(), glm::vec3(5, 70, 5));
    // The list keeps one entry per NPC, empty for one who cannot talk, so a reader must check the
    // handle before using it.
    EXPECT_FALSE(minimap->chatIcons[1]);
}

TEST_F(MinimapTest, TheGroundEffectIsAFifthOfTheColliderWideOrOneWithout) {
    ASSERT_EQ(minimap->FX.size(), 2u);
    GameObject& wide = *minimap->FX[0];
    EXPECT_EQ(wide.transform().parent(), &Object("Hospital").transform());
    EXPECT_EQ(wide.transform().position(), glm::vec3(10, 0.5f, 5));
    // The collider's width along x is 10, and 10 / 5 = 2 sets both x and y. Its depth of 4 plays
    // no part, and z stays 1.
    EXPECT_EQ(wide.transform().localScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(wide.layer(), 0) << "the ground effect keeps its layer";
    EXPECT_EQ(minimap->FX[1]->transform().localScale(), glm::vec3(1, 1, 1));
}

// A collider flat along x has empty bounds there: a scale of 0 would hide the effect.
TEST_F(MinimapTest, AColliderWithEmptyBoundsGivesScaleOne) {
    // The first frame has already made the effect from the old size, so only the rebuild below
    // picks up the new one.
    Object("Hospital").GetComponent<BoxCollider>()->SetSize({0, 4, 4});
    minimap->UpdateObjectives();
    EXPECT_EQ(minimap->FX[0]->transform().localScale(), glm::vec3(1, 1, 1));
}

TEST_F(MinimapTest, RebuildingTwiceLeavesOneIconAndOneEffectPerObjective) {
    // Handles read as false once their object is destroyed, so they can still be asked after the
    // rebuild, when a raw pointer would dangle.
    const Handle<GameObject> oldIcon = minimap->objectiveIcons[0];
    const Handle<GameObject> oldFX = minimap->FX[0];
    minimap->UpdateObjectives();
    // The second rebuild comes with no frame between, so it has to remove the icons that the first
    // one has just made.
    minimap->UpdateObjectives();
    // The frame lets the destruction of the old icons finish before the handles and children are
    // counted.
    Frames();
    EXPECT_FALSE(oldIcon);
    EXPECT_FALSE(oldFX);
    EXPECT_EQ(Alive(minimap->objectiveIcons), 2u);
    EXPECT_EQ(Alive(minimap->FX), 2u);
    EXPECT_EQ(Object("Hospital").transform().childCount(), 2u) << "one icon and one effect";
}

TEST_F(MinimapTest, ARebuildWithoutTaggedObjectsRemovesTheKindsIconsOnly) {
    const Handle<GameObject> chat = minimap->chatIcons[0];
    const Handle<GameObject> hole = minimap->secundaryIcons[0];
    Object("Buraco").SetTag("Untagged");
    // Both tags go but only the secondary kind is rebuilt, so the chat icon must survive although
    // its NPC no longer counts.
    Object("Tia Mei").SetTag("Untagged");
    minimap->UpdateSecundaryObjectives();
    Frames();
    EXPECT_TRUE(minimap->secundaryIcons.empty());
    EXPECT_TRUE(minimap->secundaries.empty());
    EXPECT_FALSE(hole);
    EXPECT_TRUE(chat) << "a kind that is not rebuilt keeps its icons";

    minimap->UpdateChatIcons();
    Frames();
    EXPECT_FALSE(chat);
    // Passante still has the NPC tag and so gets an entry, an empty one.
    ASSERT_EQ(minimap->chatIcons.size(), 1u) << "the NPC without a conversation is still found";
    EXPECT_FALSE(minimap->chatIcons[0]);
}

TEST_F(MinimapTest, MapExpansionReachesEveryPrimaryIcon) {
    minimap->MapExpansion(true);
    for (const auto& icon : minimap->objectiveIcons)
        EXPECT_TRUE(icon->GetComponent<ObjectiveIconFollow>()->mapExpansionEnabled);
    // The flag lives on the icons, and a rebuild replaces them with fresh copies of the template.
    // Whoever rebuilds while the map is expanded has to call MapExpansion again.
    minimap->UpdateObjectives();
    for (const auto& icon : minimap->objectiveIcons)
        EXPECT_FALSE(icon->GetComponent<ObjectiveIconFollow>()->mapExpansionEnabled) << "new icons start unset";
}

}  // namespace
}  // namespace cid::test
