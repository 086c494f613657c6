// Scripted NPC walks: targets on the NPC's own level, exact arrival, the turn on
// arrival, frozen time, bad targets; and the idle variants of standing NPCs.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "game/quests/NPCAnimationScript.h"
#include "game/quests/NPCMovement.h"
#include "game/quests/QuestScenes.h"
#include "platform/animation/Animator.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Checks how NPCMovement walks an NPC to a target and how NPCAnimationScript picks the idle
// gesture of a standing one. SetUp loads a street with Tia Mei; the walk tests give her a target,
// run frames and read her position, yaw and animator. The crowd tests build people in code and
// birth them with their components in place. Both scripts write Static_b on the same animator,
// which is why a walk begun before the first frame has a test of its own.
constexpr const char* kAnimator = R"(
      - type: Animator
        controller:
          parameters:
            - {name: Speed_f, type: Float}
            - {name: Static_b, type: Bool}
            - {name: Animation_int, type: Int}
)";

class NPCMovementTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        Database("quests: []\n");
        // A fatal failure in SetUp makes gtest skip the test body, which uses npc and walk without
        // checking them. kAnimator is spliced in under components, so its indentation has to fit
        // this list.
        ASSERT_TRUE(Scene(SceneText("Rua", std::string(kDialogueManager) + R"(
  - name: Tia Mei
    components:)" + kAnimator + R"(
      - type: NPCMovement
)")));
        Frames(1);
        npc = Handle<GameObject>(world().Find("Tia Mei"));
        walk = npc->GetComponent<NPCMovement>();
    }

    glm::vec3 At() { return npc->transform().position(); }
    float SpeedParameter() { return npc->GetComponent<Animator>()->GetFloat("Speed_f"); }

    Handle<GameObject> npc;
    NPCMovement* walk = nullptr;
};

TEST_F(NPCMovementTest, DialogueContentSendsTheNpcAlongItsOwnLevel) {
    ScriptCallArgs args;
    // The height of 50 is dropped for her own, 0. The way to (10, 0, 4) is about 10.8 units, some
    // 5.4 seconds at 2 units a second, so the 10 seconds below are enough.
    args.numbers = {10, 50, 4};
    ASSERT_TRUE(Dialogue::System()->Functions().Call("DefineVector", args));
    EXPECT_TRUE(walk->isMoving);
    EXPECT_FLOAT_EQ(SpeedParameter(), NPCMovement::kWalkingSpeed);
    EXPECT_FALSE(npc->GetComponent<Animator>()->GetBool("Static_b"));
    Seconds(10);
    EXPECT_EQ(At(), glm::vec3(10, 0, 4));
    EXPECT_FALSE(walk->isMoving);
    EXPECT_FLOAT_EQ(SpeedParameter(), 0);
    EXPECT_TRUE(npc->GetComponent<Animator>()->GetBool("Static_b"));
}

TEST_F(NPCMovementTest, OneUnitAtSpeedTwoArrivesExactlyAfterHalfASecond) {
    walk->DefineDirection({0, 0, 1});
    EXPECT_NEAR(npc->transform().eulerAngles().y, 0, 0.01) << "turned toward the target";
    // At speed 2 she covers 0.9 units in 0.45 seconds and is still on her way; the last 0.05
    // complete the unit without stepping past it.
    Seconds(0.45);
    EXPECT_TRUE(walk->isMoving);
    Seconds(0.05);
    EXPECT_FALSE(walk->isMoving);
    EXPECT_EQ(At(), glm::vec3(0, 0, 1)) << "exactly on the target";
}

TEST_F(NPCMovementTest, TheRotationAskedForIsTakenOnThisAndLaterArrivals) {
    const glm::quat turned = EulerToQuat({0, 60, 0});
    walk->DefineRotation(turned);
    walk->DefineDirection({-2, 0, 0});
    Seconds(2);
    EXPECT_NEAR(npc->transform().eulerAngles().y, 60, 0.01);
    // No rotation is asked for again. This walk heads along +z, which is yaw 0, so the 60 at its
    // end has to come from the earlier DefineRotation.
    walk->DefineDirection({-2, 0, 3});
    Seconds(2);
    EXPECT_NEAR(npc->transform().eulerAngles().y, 60, 0.01);
}

TEST_F(NPCMovementTest, FrozenTimeZeroSpeedAndBadTargetsMoveNothing) {
    walk->DefineDirection({5, 0, 0});
    world().time().timeScale = 0;
    Frames(30);
    EXPECT_EQ(At(), glm::vec3(0));
    world().time().timeScale = 1;
    walk->speed = 0;
    Frames(30);
    EXPECT_EQ(At(), glm::vec3(0));
    walk->speed = -3;
    Frames(30);
    EXPECT_EQ(At(), glm::vec3(0)) << "a negative speed does not walk away";

    walk->speed = 2;
    // The first target left a walk under way, so it is cleared by hand; a bad target that started
    // one would then show. That newPosition keeps (5, 0, 0) means neither bad target was stored,
    // even in part.
    walk->isMoving = false;
    walk->DefineVector(std::numeric_limits<double>::quiet_NaN(), 0, 1);
    walk->DefineVector(1, 0, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(walk->isMoving);
    EXPECT_EQ(walk->newPosition, glm::vec3(5, 0, 0));
}

TEST_F(NPCMovementTest, PlacingTheNpcEndsItsWalkThere) {
    walk->DefineRotation(EulerToQuat({0, 60, 0}));
    walk->DefineDirection({8, 0, 0});
    Frames(2);
    walk->PlaceAt({3, 0, 3});
    // Long enough to reveal a walk still pulling her toward (8, 0, 0).
    Frames(30);
    EXPECT_EQ(At(), glm::vec3(3, 0, 3));
    EXPECT_FALSE(walk->isMoving);
    EXPECT_NEAR(npc->transform().eulerAngles().y, 60, 0.01);
}

TEST_F(NPCMovementTest, TheIdleVariantIsNeverFourOrNineAndOneComesMostOften) {
    std::multiset<int> drawn;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = world().CreateObjectUnborn("Pessoa", nullptr);
        Animator& a = o.AddComponent<Animator>();
        a.controller.parameters = {{"Speed_f", AnimatorParameterType::Float},
                                   {"Static_b", AnimatorParameterType::Bool},
                                   {"Animation_int", AnimatorParameterType::Int}};
        o.AddComponent<NPCAnimationScript>();
        world().Birth(o);
    }
    Frames(1);
    std::vector<NPCAnimationScript*> all;
    world().FindObjectsOfType(all);
    for (NPCAnimationScript* s : all) {
        drawn.insert(s->anim->GetInteger("Animation_int"));
        EXPECT_TRUE(s->anim->GetBool("Static_b"));
    }
    EXPECT_EQ(drawn.count(4) + drawn.count(9), 0u);
    for (int v : {0, 2, 3, 5, 6, 7, 8}) EXPECT_GT(drawn.count(1), drawn.count(v));
}

// The story can wake a person and send them off before their first frame: the idle
// draw must not stop the walk's legs.
TEST_F(NPCMovementTest, APersonSentWalkingBeforeTheirFirstFrameKeepsWalking) {
    GameObject& o = world().CreateObjectUnborn("Vizinha", nullptr);
    Animator& a = o.AddComponent<Animator>();
    o.AddComponent<NPCMovement>();
    o.AddComponent<NPCAnimationScript>();
    world().Birth(o);
    // This falls between birth and the first frame, when the idle script has yet to draw. Six
    // units take 3 seconds, so she is still walking when the animator is read one frame later.
    o.GetComponent<NPCMovement>()->DefineDirection({6, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed_f"), NPCMovement::kWalkingSpeed);
    EXPECT_FALSE(a.GetBool("Static_b"));
}

// The minigames' recorded plays count on the game's random numbers: a crowd appearing
// draws its gestures elsewhere, and the same seed still gives the same crowd.
TEST_F(NPCMovementTest, IdleGesturesLeaveTheGamesRandomNumbersAlone) {
    const auto crowd = [this](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<Animator*> animators;
        for (int i = 0; i < 12; ++i) {
            GameObject& o = world().CreateObjectUnborn("Pessoa", nullptr);
            animators.push_back(&o.AddComponent<Animator>());
            o.AddComponent<NPCAnimationScript>();
            world().Birth(o);
        }
        // The gestures are drawn during this frame, so the next random number has to be taken
        // after it, or a draw from the game's generator would go unnoticed.
        Frames(1);
        std::vector<int> gestures;
        for (Animator* a : animators) gestures.push_back(a->GetInteger("Animation_int"));
        return std::pair(gestures, Random::NextU32());
    };
    Random::InitState(5);
    // The number that follows seed 5 when no crowd is drawn, against which the crowd's next is
    // compared.
    const std::uint32_t untouched = Random::NextU32();
    const auto [first, next] = crowd(5);
    EXPECT_EQ(next, untouched);
    // The first twelve people are still in the world when this crowd appears, and its gestures
    // must come out the same regardless.
    EXPECT_EQ(crowd(5).first, first);
    EXPECT_NE(crowd(6).first, first);
}

}  // namespace
}  // namespace cid::test
