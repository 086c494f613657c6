// The report maze: swipes along open corridors from point to point, the step budget,
// objectives in their order, the compass, the arrows, victory, game over, the replay
// and the quest result on leaving.

#include <gtest/gtest.h>

#include "ReportMazeScene.h"
#include "game/minigames/maze/ArrowPositionAnimation.h"
#include "game/minigames/maze/MazeObjectiveSpawner.h"
#include "game/player/PlayerManagerScript.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"

namespace cid::test {
namespace {

// On leaving after a first win, entry 3 of this quest succeeds and entry 4 becomes active; the
// tests below check that both stay unassigned otherwise.
constexpr const char* kQuest = "Tapa-buracos Parte II: Denúncia";

// Used to show that the avatar's light does not pile up: there must still be one after further
// points have been reached.
int LightCount(World& world) {
    std::vector<Light*> lights;
    world.FindObjectsOfType(lights);
    return static_cast<int>(lights.size());
}

bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }

class ReportMazeTest : public ReportMazeScene {};

TEST_F(ReportMazeTest, TheAvatarArrivesOnItsStartingPointAndWalksFromPointToPoint) {
    NothingUnlocked();
    Start();
    // Standing on P0 counts as an arrival, with its sound and arrows, but costs no step. Steps are
    // charged on leaving a point.
    EXPECT_EQ(steps(), "Passos: 100");
    EXPECT_EQ(Played("EnterPosition"), 1);
    EXPECT_TRUE(Active("Direita"));
    EXPECT_FALSE(Active("Frente") || Active("Tras") || Active("Esquerda"));
    EXPECT_EQ(LightCount(world), 1);

    Right();
    EXPECT_TRUE(Near(at(), {4, 0, 0}));
    EXPECT_FALSE(player().isMoving);
    EXPECT_EQ(steps(), "Passos: 99");
    EXPECT_TRUE(Active("Frente") && Active("Esquerda") && Active("Direita"));
    EXPECT_FALSE(Active("Tras"));
    EXPECT_EQ(LightCount(world), 1);
    const glm::vec3 light = world.FindObjectOfType<Light>()->transform().position();
    EXPECT_TRUE(Near(light, {4, 0.2f, 0}));

    Down();  // closed from P1
    EXPECT_TRUE(Near(at(), {4, 0, 0}));
    EXPECT_EQ(steps(), "Passos: 99");

    Left();
    EXPECT_TRUE(Near(at(), {0, 0, 0}));
    EXPECT_EQ(steps(), "Passos: 98");
    // Three arrivals: P0 at the start, P1, and P0 again. The refused swipe down adds none.
    EXPECT_EQ(Played("EnterPosition"), 3);
}

// One frame of finger movement, read at P1 (open left, right and forward).
struct SwipeCase {
    glm::vec2 delta;
    glm::vec3 direction;  // zero: no move
};

// Carries its own name because gtest does not allow TEST_P and TEST_F tests to share one fixture
// class.
class ReportMazeSwipeTest : public ReportMazeScene, public testing::WithParamInterface<SwipeCase> {};

TEST_P(ReportMazeSwipeTest, ASwipeMustPassTheThresholdAfterRoundingAndFollowAnOpenCorridor) {
    NothingUnlocked();
    Start();
    Right();
    ASSERT_TRUE(Near(at(), {4, 0, 0}));
    const glm::vec2 start(640, 360);
    // Touching down and moving in separate frames makes the whole delta fall into one frame, which
    // is what the threshold is compared with.
    feed().TouchDown(1, start);
    Frames();
    feed().TouchMove(1, start + GetParam().delta);
    Frames();
    // Holds the displacement of the move and not a place in the maze, so its direction can be
    // compared with the corridor. It is read after the swipe's frame, while the avatar is still on
    // its way.
    const glm::vec3 moved = player().newPosition;
    EXPECT_EQ(player().isMoving, GetParam().direction != glm::vec3(0.0f));
    // A zero vector cannot be normalised, so the direction is compared only when there is a move.
    if (player().isMoving) {
        EXPECT_TRUE(Near(glm::normalize(moved), GetParam().direction));
    }
}

// The delta is rounded first and must then exceed 5; the larger axis picks the direction. For {-6,
// 2} that is x, so the avatar goes left. For {2, -6} it is y, and since P1 has no way back,
// nothing happens, not even a move along x.
INSTANTIATE_TEST_SUITE_P(Thresholds, ReportMazeSwipeTest,
                         testing::Values(SwipeCase{{5, 0}, {}},             // exactly the threshold
                                         SwipeCase{{5.4f, 0}, {}},          // rounds to 5
                                         SwipeCase{{5.5f, 0}, {1, 0, 0}},   // rounds to 6
                                         SwipeCase{{-6, 2}, {-1, 0, 0}},
                                         SwipeCase{{6, 6}, {0, 0, 1}},      // a tie is vertical
                                         SwipeCase{{2, -6}, {}},            // back is closed here
                                         SwipeCase{{0, 0}, {}}));

TEST_F(ReportMazeTest, ATapWhileStandingNeverMovesTheAvatar) {
    NothingUnlocked();
    Start();
    feed().TouchDown(1, {100, 100});
    Frames();
    feed().TouchUp(1, {100, 100});
    Seconds(1);
    EXPECT_FALSE(player().isMoving);
    // Checking the displacement as well catches a move that was prepared but not yet carried out.
    EXPECT_EQ(player().newPosition, glm::vec3(0.0f));
    EXPECT_TRUE(Near(at(), {0, 0, 0}));
}

// A long frame or a high speed would carry the avatar several units in one physics
// step, past the next point and out of the maze.
TEST_F(ReportMazeTest, ASlowFrameOrAFastAvatarStillStopsOnTheNextPoint) {
    NothingUnlocked();
    Start(100, 400);
    const glm::vec2 start(640, 360);
    feed().TouchDown(1, start);
    Frames();
    feed().TouchMove(1, start + glm::vec2(20, 0));
    world.Step(0.5);  // the swipe's frame takes half a second
    // The frame lasts half a second, but the move is worked out for a thirtieth: 400 / 30 is about
    // 13.3 units instead of 200. That is still over three times the corridor's 4 units, so
    // stopping at P1 depends on the player and not on a short step.
    EXPECT_NEAR(player().newPosition.x, 400.0f / 30.0f, 1e-3f);
    feed().TouchUp(1, start);
    Seconds(1);
    EXPECT_TRUE(Near(at(), {4, 0, 0}));
    EXPECT_EQ(steps(), "Passos: 99");
}

// The avatar goes to P2 first, where objective 2 is refused, then to P3 for objective 1, and back
// to P2, where the same objective now wins.
TEST_F(ReportMazeTest, ObjectivesCountOnlyInTheirOrderAndTheFinalOneWins) {
    NothingUnlocked();
    PlayerManagerScript::ChangeMoneyStatic(0);
    Start();
    Right();
    Right();  // P2 holds the final objective, reached out of turn
    EXPECT_EQ(Played("WrongObjective"), 1);
    EXPECT_NE(world.Find("Lixo"), nullptr);
    EXPECT_FALSE(manager().victoryCondition);

    // Leaving P0 and P1 has brought the count from 100 to 98; this walk takes it to 96.
    Left();
    // Leaving P2 cost a step for the point and one for the objective standing on it.
    EXPECT_EQ(steps(), "Passos: 96");
    Up();
    EXPECT_EQ(Played("RightObjective"), 1);
    EXPECT_EQ(world.Find("Buraco"), nullptr);
    // Collecting objective 1 removes it from the world, makes objective 2 the expected one and
    // turns the compass's text and picture to it.
    EXPECT_EQ(player().currentObjective, 2);
    EXPECT_EQ(Object("Descricao").GetComponent<Text>()->text, "Lixo na calçada");
    EXPECT_EQ(Object("Icone").GetComponent<Image>()->sprite, "lixo");

    Down();
    Right();
    EXPECT_TRUE(manager().victoryCondition);
    EXPECT_TRUE(Active("Vitoria"));
    EXPECT_EQ(Played("Win"), 1);
    EXPECT_TRUE(MinigamesManager::isUnlocked(1));
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);  // a first play pays nothing here
    // Winning unlocks the replay at once, but the quest is written only when the player leaves the
    // scene.
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 3), QuestState::Unassigned);

    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 3), QuestState::Success);
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 4), QuestState::Active);
}

TEST_F(ReportMazeTest, AReplayHasSeventyPercentOfTheStepsPaysOnceAndLeavesTheQuestAlone) {
    Unlocked(1);
    Start();
    EXPECT_TRUE(manager().replay);
    // 70 percent of the budget of 100 set by Start.
    EXPECT_EQ(steps(), "Passos: 70");
    Right();
    Up();
    Down();
    Right();
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 10);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 10);
    // The won play takes no more swipes: the final objective cannot pay again.
    Left();
    Right();
    EXPECT_EQ(Played("Win"), 1);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 10);
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 3), QuestState::Unassigned);
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 4), QuestState::Unassigned);
}

TEST_F(ReportMazeTest, TheLastStepLosesAndTheCountNeverGoesBelowZero) {
    NothingUnlocked();
    Start(2);
    Right();
    EXPECT_EQ(steps(), "Passos: 1");
    // Leaving P0 took the count from 2 to 1, and leaving P1 takes it to 0. The game ends while the
    // avatar is between two points, so its position is saved below instead of being compared with
    // a point.
    Right();  // leaving P1 spends the last step on the way
    EXPECT_EQ(steps(), "Passos: 0");
    EXPECT_EQ(Played("GameOver"), 1);
    EXPECT_TRUE(Active("Derrota"));
    EXPECT_FALSE(player().enabled());
    const glm::vec3 stopped = at();
    Left();
    EXPECT_TRUE(Near(at(), stopped));
    // A direct call stands for a late trigger after the end: the count stays at 0 and the
    // game-over sound is not repeated.
    manager().UpdateStepsCount();
    EXPECT_EQ(steps(), "Passos: 0");
    EXPECT_EQ(Played("GameOver"), 1);
    Leave();
    EXPECT_EQ(Dialogue::GetEntryState(kQuest, 3), QuestState::Unassigned);
}

TEST_F(ReportMazeTest, ANegativeBudgetShowsZero) {
    NothingUnlocked();
    Start(-5);
    EXPECT_EQ(steps(), "Passos: 0");
}

// The icon turns about z by the bearing of the objective on the ground, clockwise from +z, and
// height plays no part. For (4, 1, 4) that is 45 degrees about -z, for (9, 1, 0) it is 90 degrees
// clockwise, written -90.
TEST_F(ReportMazeTest, TheCompassPointsFromTheAvatarToTheSelectedObjective) {
    NothingUnlocked();
    Start();
    // Buraco (first in lookup order) is at (4, 1, 4) from the avatar at the origin: 45 degrees to +x.
    const float angle = glm::degrees(glm::angle(Object("Compass Icon").transform().rotation()));
    const glm::vec3 axis = glm::axis(Object("Compass Icon").transform().rotation());
    EXPECT_NEAR(angle, 45, 1e-3);
    EXPECT_NEAR(axis.z, -1, 1e-4);

    struct Case {
        glm::vec3 objective;
        float degrees;  // about +z
    };
    const Case cases[] = {{{0, 1, 9}, 0}, {{9, 1, 0}, -90}, {{-9, 1, 0}, 90}, {{0, 1, -9}, 180}};
    for (const Case& c : cases) {
        Object("Buraco").transform().SetPosition(c.objective);
        Frames();
        const glm::quat expected = AngleAxis(c.degrees, {0, 0, 1});
        // A quaternion and its negative describe the same rotation, hence the absolute value. A
        // dot product above 0.9999 allows an error of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(Object("Compass Icon").transform().rotation(), expected)), 0.9999f) << c.degrees;
    }
}

TEST_F(ReportMazeTest, SwitchingGoesRoundTheObjectivesInPlay) {
    NothingUnlocked();
    Start();
    GameObject& third = world.CreateObject("Terceiro");
    third.SetTag("MazeObjective");
    // The compass gathered its objectives when the scene started, so it has to start again to take
    // in the third one.
    compass().Start();
    std::vector<int> indices;
    for (int i = 0; i < 4; ++i) {
        compass().SwitchObjective();
        indices.push_back(compass().index);
    }
    // The index starts at 0 and wraps after the third objective: 1, 2, 0, 1. It ends on Lixo, so
    // the removal below hits the selected objective and the selection falls back to the first.
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(compass().currentObjective.get(), world.Find("Lixo"));

    compass().RemoveObjective(Object("Lixo"));
    EXPECT_EQ(compass().index, 0);
    EXPECT_EQ(compass().currentObjective.get(), world.Find("Buraco"));

    // With an empty list there is nothing to step through, and the index has to stay at 0.
    compass().objectives.clear();
    compass().SwitchObjective();
    EXPECT_EQ(compass().index, 0);
}

TEST_F(ReportMazeTest, ArrowsDriftOutAndInAndStartOverWhenShownAgain) {
    NothingUnlocked();
    Start();
    GameObject& arrow = Object("Direita");
    auto& motion = *arrow.GetComponent<ArrowPositionAnimation>();
    float farthest = 0;
    // Keeps the first frame in which the drift turns inwards; -1 means it has not turned yet, so
    // later turns do not overwrite it.
    int turnedAt = -1;
    for (int frame = 0; frame < 900; ++frame) {
        Frames();
        const float x = arrow.transform().localPosition().x;
        farthest = std::max(farthest, x);
        if (turnedAt < 0 && !motion.increaseDistance) turnedAt = frame;
        // The drift runs from the arrow's own position at 1.5 outwards towards 2, and must stay
        // between the two in both directions.
        EXPECT_GE(x, 1.5f - 1e-4f);
        EXPECT_LE(x, 2.0f);
    }
    EXPECT_GT(farthest, 1.98f);
    EXPECT_GT(turnedAt, 300);
    EXPECT_LT(turnedAt, 450);
    // The arrow has to be hidden before it is shown again, since it is the renewed showing that
    // puts it back at 1.5. The fourth flag is the right arrow.
    manager().UpdateArrows(false, false, false, false);
    manager().UpdateArrows(false, false, false, true);
    EXPECT_EQ(arrow.transform().localPosition(), glm::vec3(1.5f, 0, 0));
}

// Every objective on its own point, at height 1, whatever the draw.
TEST_F(ReportMazeTest, TheSpawnerGivesEveryObjectiveItsOwnPoint) {
    // Twenty draws make it unlikely that a point given out twice goes unnoticed. A new world for
    // each seed keeps points and objectives of earlier rounds out of the search.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        World w;
        for (int i = 0; i < 4; ++i) {
            GameObject& p = w.CreateObject("P");
            p.SetTag("MazePosition");
            p.transform().SetPosition({static_cast<float>(i) * 4, 0, 2});
        }
        std::vector<GameObject*> objectives;
        for (int i = 0; i < 4; ++i) {
            GameObject& o = w.CreateObject("O");
            o.SetTag("MazeObjective");
            objectives.push_back(&o);
        }
        // Seeded just before the spawner is added, so that its draw can be repeated from the seed
        // printed on failure.
        Random::InitState(seed);
        w.CreateObject("Spawner").AddComponent<MazeObjectiveSpawner>();
        w.Step(kFrame);
        std::vector<float> xs;
        for (GameObject* o : objectives) {
            EXPECT_EQ(o->transform().position().y, 1);
            EXPECT_EQ(o->transform().position().z, 2);
            xs.push_back(o->transform().position().x);
        }
        // Sorting removes the order of the draw: any assignment of the four points passes, but one
        // point used twice leaves a gap, as in 0, 4, 4, 12.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<float>{0, 4, 8, 12})) << "seed " << seed;
    }
}

// Runs in the bare world without Start, so the maze's own points and objectives do not take part.
// The objective created first gets the one point, raised to height 1, and the second keeps its
// position while the shortage is logged.
TEST_F(ReportMazeTest, WithFewerPointsThanObjectivesTheRestStayWhereTheyAre) {
    GameObject& p = world.CreateObject("P");
    p.SetTag("MazePosition");
    p.transform().SetPosition({3, 0, 3});
    GameObject& a = world.CreateObject("A");
    a.SetTag("MazeObjective");
    GameObject& b = world.CreateObject("B");
    b.SetTag("MazeObjective");
    b.transform().SetPosition({-7, 0, 0});
    world.CreateObject("Spawner").AddComponent<MazeObjectiveSpawner>();
    Frames();
    EXPECT_EQ(a.transform().position(), glm::vec3(3, 1, 3));
    EXPECT_EQ(b.transform().position(), glm::vec3(-7, 0, 0));
    EXPECT_TRUE(Log::Contains("2 objectives and only 1 maze points"));
}

}  // namespace
}  // namespace cid::test
