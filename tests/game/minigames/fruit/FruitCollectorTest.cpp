/*
 * Plays the fruit-collecting minigame in a small hand-written scene and checks its counts, texts,
 * panels, sounds, quest entries, pace and basket. A test builds a FruitGame, which loads the
 * database, the apple template and the scene, runs the first frame or frames and keeps pointers to
 * the manager and the basket. Rule tests then report catches and losses straight to the manager,
 * while the FruitScript and BasketMovement tests let time and physics run. Whether a play is a
 * first one or a replay comes from static menu state, so Menu5 has to be called before the
 * FruitGame is built.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/minigames/fruit/BasketMovement.h"
#include "game/minigames/fruit/FruitCollectorManager.h"
#include "game/minigames/fruit/FruitScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/MinigamesManager.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Entries are addressed from 1 in the tests: entry 4 is Quatro, active from the start, and entry 5
// is Cinco, which gets a state only when a first play is won.
constexpr const char* kDatabase = R"(
variables:
  Pontos: 0
  Moedas: 0
quests:
  - title: Primeiro dia de aula
    state: active
    entries:
      - {description: Um, state: success}
      - {description: Dois, state: success}
      - {description: Três, state: success}
      - {description: Quatro, state: active}
      - {description: Cinco}
)";

// The timings in the FruitScript tests follow from these numbers: the apple falls 2 units a second
// and touches things 0.3 units from its centre.
constexpr const char* kFruit = R"(template: Maçã
components:
  - type: SphereCollider
    isTrigger: true
    radius: 0.3
  - type: FruitScript
    gravityValue: 2
    typeOfFruit: 0
)";

// {0}: the manager's extra fields.
constexpr const char* kScene = R"(scene: Pomar
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Audio Manager
    components:
      - type: AudioManager
        sounds:
          - {{name: GetFruit, clip: get-fruit}}
          - {{name: Win, clip: win}}
          - {{name: GameOver, clip: game-over}}
  - name: Game Manager
    tag: GameManager
    components:
      - type: FruitCollectorManager
        apples: [Apple Shelf]
        pears: [Pear Shelf]
        bananas: [Banana Shelf]
        winPanel: Canvas/Win
        losePanel: Canvas/Lose
        appleText: Canvas/Apples
        pearText: Canvas/Pears
        bananaText: Canvas/Bananas
        lostText: Canvas/Lost
        exitButtons: [Canvas/Exit]
{0}
  - {{name: Apple Shelf, active: false}}
  - {{name: Pear Shelf, active: false}}
  - {{name: Banana Shelf, active: false}}
  - name: Basket
    position: [0, 1.5, 3]
    components:
      - type: Rigidbody
        isKinematic: true
      - type: BoxCollider
        size: [1.5, 0.6, 1.5]
      - type: BasketMovement
        speed: 2
        leftButton: Canvas/Left
        rightButton: Canvas/Right
  - name: Canvas
    components:
      - type: RectTransform
      - type: Canvas
    children:
      - {{name: Win, active: false, components: [{{type: RectTransform}}]}}
      - {{name: Lose, active: false, components: [{{type: RectTransform}}]}}
      - {{name: Apples, components: [{{type: RectTransform}}, {{type: Text}}]}}
      - {{name: Pears, components: [{{type: RectTransform}}, {{type: Text}}]}}
      - {{name: Bananas, components: [{{type: RectTransform}}, {{type: Text}}]}}
      - {{name: Lost, components: [{{type: RectTransform}}, {{type: Text, text: "Penalidade: 0 / 15"}}]}}
      - {{name: Exit, components: [{{type: RectTransform}}, {{type: ChangeSceneScript, name: City}}]}}
      - {{name: Left, components: [{{type: RectTransform}}]}}
      - {{name: Right, components: [{{type: RectTransform}}]}}
)";

// Built as a local object instead of a gtest fixture, so that a test can pass its own manager
// fields and can play several games one after the other.
class FruitGame : public GameHarness {
public:
    // The fields are pasted into the manager's YAML mapping as they are. They therefore need the
    // eight spaces of indentation that its other fields have, with a line break between two fields
    // but none after the last.
    explicit FruitGame(const std::string& managerFields = "") {
        Database(kDatabase);
        EXPECT_TRUE(Template(kFruit));
        // Formatting also turns the doubled braces of the scene text into the single ones YAML
        // needs, so a literal brace added to kScene has to be doubled too.
        EXPECT_TRUE(Scene(fmt::format(fmt::runtime(kScene), managerFields)));
        // Settles the start of the game before a test looks at it: targets and counter texts are
        // in place, and with fruits and positions given the first fruit is already out.
        Frames();
        manager = Get<FruitCollectorManager>("Game Manager");
        basket = Get<BasketMovement>("Basket");
    }
    // The name must be a child of Canvas that carries a Text, because neither lookup is checked.
    std::string Shown(const char* name) {
        return world().Find("Canvas")->transform().Find(name)->gameObject().GetComponent<Text>()->text;
    }
    // Looks under Canvas first, where a hidden panel is still found and its own flag read. For a
    // path outside Canvas, being found by the world counts as being active.
    bool Active(const char* path) {
        Transform* t = world().Find("Canvas")->transform().Find(path);
        return t ? t->gameObject().activeSelf() : world().Find(path) != nullptr;
    }
    // Reports the catches directly, with no fruit object and no frame in between, so counts, texts
    // and victory can be checked right after the call.
    void Catch(int type, int times = 1) {
        for (int i = 0; i < times; ++i) manager->CollectedFruit(type);
    }
    void Lose(int times) {
        for (int i = 0; i < times; ++i) manager->LostFruit();
    }
    float basketX() { return world().Find("Basket")->transform().position().x; }

    // Both pointers refer to components owned by the scene's objects, so they are good only while
    // this game exists.
    FruitCollectorManager* manager = nullptr;
    BasketMovement* basket = nullptr;
};

// The fruit game sits at index 4, hence five slots. The size is stored apart from the vector, so
// the two have to be changed together.
void Menu5(bool fruitUnlocked) {
    MinigamesManager::unlockedMinigames = std::vector<bool>{false, false, false, false, fruitUnlocked};
    MinigamesManager::size = 5;
}

TEST(FruitCollectorManager, FirstPlayAsksTwentyOfEachAndAReplayForty) {
    {
        // On a first play the scene's own limits hold: apples ask for the 5 given here, while
        // pears and bananas keep the default of 20.
        FruitGame game("        appleMaxCount: 5\n        lostMaxCount: 3");
        EXPECT_FALSE(game.manager->replay);
        EXPECT_EQ(game.Shown("Apples"), "0 / 5");
        EXPECT_EQ(game.Shown("Pears"), "0 / 20");
        EXPECT_EQ(game.Shown("Bananas"), "0 / 20");
        EXPECT_EQ(game.Shown("Lost"), "Penalidade: 0 / 15");  // scene content until a loss
    }
    Menu5(true);
    ChangeSceneScript::previousScene = "School";
    // The same fields as before, but a replay overrides them: the apple target goes from 5 to 40
    // and the loss limit from 3 to 15.
    FruitGame game("        appleMaxCount: 5\n        lostMaxCount: 3");
    EXPECT_TRUE(game.manager->replay);
    // The exit button was set to City in the scene; a replay sends the player back to the scene
    // they came from.
    EXPECT_EQ(game.Get<ChangeSceneScript>("Exit")->name, "School");
    for (const char* text : {"Apples", "Pears", "Bananas"}) EXPECT_EQ(game.Shown(text), "0 / 40");
    EXPECT_EQ(game.manager->lostMaxCount, 15);
}

TEST(FruitCollectorManager, EachKindShowsItsShelfAtItsTargetAndTheLastMissingFruitWins) {
    Menu5(false);
    FruitGame game;
    game.Catch(FruitCollectorManager::kApple, 20);
    EXPECT_EQ(game.Shown("Apples"), "20 / 20");
    // The shelf starts inactive, so finding it through the world shows that reaching the target
    // has switched it on.
    EXPECT_NE(game.world().Find("Apple Shelf"), nullptr);
    EXPECT_FALSE(game.manager->victory);
    game.Catch(FruitCollectorManager::kApple);  // past the target: counted, shown once
    EXPECT_EQ(game.Shown("Apples"), "21 / 20");
    game.Catch(FruitCollectorManager::kPear, 20);
    // With 19 bananas the game is one fruit short, although apples and pears are complete. This
    // pins the win to all three targets and not to the total, which is already 60.
    game.Catch(7, 19);  // anything else is a banana
    EXPECT_FALSE(game.manager->victory);
    EXPECT_EQ(Dialogue::GetEntryState("Primeiro dia de aula", 4), QuestState::Active);
    game.Catch(FruitCollectorManager::kBanana);
    EXPECT_TRUE(game.manager->victory);
    EXPECT_TRUE(game.Active("Win"));
    // The sound may be played as a one-shot or as a normal clip; adding both counts accepts either
    // way but still demands exactly one.
    EXPECT_EQ(game.OneShots("win") + game.Played("win"), 1u);
    // The win itself writes the quest and unlocks the replay.
    EXPECT_EQ(Dialogue::GetEntryState("Primeiro dia de aula", 4), QuestState::Success);
    EXPECT_EQ(Dialogue::GetEntryState("Primeiro dia de aula", 5), QuestState::Active);
    EXPECT_TRUE(MinigamesManager::isUnlocked(4));
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    // The total includes the apple beyond the target: 21 + 20 + 20 = 61.
    EXPECT_EQ(game.manager->totalCount, 61);
}

TEST(FruitCollectorManager, AWinIsFinalAndAReplayPaysOnce) {
    Menu5(true);
    FruitGame game;
    // Catches 120 fruits, 40 of each kind, the target of a replay. The loop's 0, 1 and 2 stand for
    // the three kinds.
    for (int kind = 0; kind < 3; ++kind) game.Catch(kind, 40);
    ASSERT_TRUE(game.manager->victory);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 15);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 15);
    game.Catch(FruitCollectorManager::kApple);  // a fruit that was already falling
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 15);
    // Before the win a surplus apple raised the text to 21 / 20; after it the catch is dropped
    // altogether, so neither count nor payment moves.
    EXPECT_EQ(game.Shown("Apples"), "40 / 40");
    game.Lose(15);  // the count goes on, the loss is refused
    EXPECT_EQ(game.Shown("Lost"), "Penalidade: 15 / 15");
    EXPECT_FALSE(game.manager->lose);
    EXPECT_FALSE(game.Active("Lose"));
    // Entry 4 is still active as in the database: winning a replay does not advance the quest.
    EXPECT_EQ(Dialogue::GetEntryState("Primeiro dia de aula", 4), QuestState::Active);
}

TEST(FruitCollectorManager, TheFifteenthLostFruitLosesAndNothingWinsAfterIt) {
    Menu5(false);
    FruitGame game;
    game.Lose(14);
    EXPECT_FALSE(game.manager->lose);
    EXPECT_EQ(game.Shown("Lost"), "Penalidade: 14 / 15");
    // The limit is inclusive: 14 losses leave the game running and the 15th ends it.
    game.Lose(1);
    EXPECT_TRUE(game.manager->lose);
    EXPECT_TRUE(game.Active("Lose"));
    EXPECT_EQ(game.Played("game-over") + game.OneShots("game-over"), 1u);
    // A further loss still raises the shown count to 16, but the end of the game and its sound
    // must not be triggered again.
    game.Lose(1);
    EXPECT_EQ(game.Shown("Lost"), "Penalidade: 16 / 15");
    EXPECT_EQ(game.Played("game-over") + game.OneShots("game-over"), 1u);
    // Twenty of each would win a first play, so only the earlier loss can be what prevents victory
    // here.
    for (int kind = 0; kind < 3; ++kind) game.Catch(kind, 20);
    EXPECT_FALSE(game.manager->victory);
    EXPECT_FALSE(MinigamesManager::isUnlocked(4));
}

// Ten catches add 0.05 to the fruit and 0.1 to the basket, and take 0.05 off the shortest pause
// and 0.1 off the longest. At 60 fruits that is six steps: 0.3, 0.6, 1 - 0.3 = 0.7 and 3 - 0.6 =
// 2.4. At 300 the shortest pause would be -0.5 but is held at 0.1, while the longest runs on
// through 0 to -0.1 at 310.
TEST(FruitCollectorManager, EveryTenFruitsCaughtSpeedTheGameUp) {
    FruitGame game("        fruits: [Maçã]\n        xPositions: [0]");
    const struct {
        int caught;
        float fruit, basket, minSpawn, maxSpawn;
    } steps[] = {{9, 0, 0, 1, 3},           {10, 0.05f, 0.1f, 0.95f, 2.9f}, {20, 0.1f, 0.2f, 0.9f, 2.8f},
                 {60, 0.3f, 0.6f, 0.7f, 2.4f}, {300, 1.5f, 3.0f, 0.1f, 0.0f}, {310, 1.55f, 3.1f, 0.1f, -0.1f}};
    // Carries over from row to row, so a row's count is the total caught so far and the rows must
    // stay in ascending order.
    int caught = 0;
    for (const auto& s : steps) {
        for (; caught < s.caught; ++caught) game.Catch(caught % 2);  // apples and pears only: no win
        SCOPED_TRACE(s.caught);
        EXPECT_NEAR(game.manager->fruitAcceleration, s.fruit, 1e-3f);
        EXPECT_NEAR(game.manager->basketAcceleration, s.basket, 1e-3f);
        EXPECT_NEAR(game.manager->minSpawnTime, s.minSpawn, 1e-3f);
        EXPECT_NEAR(game.manager->maxSpawnTime, s.maxSpawn, 1e-3f);
    }
    // Ten losses stay below the limit of 15, so the game is still running; had they counted as
    // catches, the value would be 1.6.
    game.Lose(10);  // a lost fruit does not count
    EXPECT_NEAR(game.manager->fruitAcceleration, 1.55f, 1e-3f);
}

// The pace table ends with a negative longest pause, so a long game gets into this range. Spawning
// must then neither stop nor put out several fruits in one frame.
TEST(FruitCollectorManager, PausesAtOrBelowZeroStillSpawnOneFruitPerFrame) {
    FruitGame game("        fruits: [Maçã]\n        xPositions: [-2]\n        minSpawnTime: -1\n"
                   "        maxSpawnTime: -0.5\n        lostMaxCount: 1000");
    std::vector<FruitScript*> fruits;
    game.world().FindObjectsOfType(fruits);
    // Fruits spawned while the game was being built are taken as the baseline. In ten frames a
    // fruit falls only about a third of a unit from height 6, so none is caught or lost before the
    // second count.
    const std::size_t first = fruits.size();
    game.Frames(10);
    fruits.clear();
    game.world().FindObjectsOfType(fruits);
    EXPECT_EQ(fruits.size(), first + 10);
}

TEST(FruitCollectorManager, EmptyFruitOrPositionListsSpawnNothing) {
    for (const char* fields : {"        fruits: []\n        xPositions: [0]", "        fruits: [Maçã]\n        xPositions: []"}) {
        FruitGame game(fields);
        // Five seconds is longer than the longest default pause of 3, so a fruit would have
        // appeared if one empty list were not enough to stop spawning.
        game.Seconds(5);
        std::vector<FruitScript*> fruits;
        game.world().FindObjectsOfType(fruits);
        EXPECT_TRUE(fruits.empty());
    }
}

TEST(FruitScript, FallsTiltsAndIsCaughtByTheBasketOnce) {
    // Pauses of 100 seconds keep a second fruit from appearing, which makes the counts below
    // belong to this one apple.
    FruitGame game("        fruits: [Maçã]\n        xPositions: [0]\n        minSpawnTime: 100\n        maxSpawnTime: 100");
    std::vector<FruitScript*> fruits;
    game.world().FindObjectsOfType(fruits);
    ASSERT_EQ(fruits.size(), 1u);
    // The reference is good only until the catch destroys the object, so the checks after it
    // search the world again.
    GameObject& apple = fruits[0]->gameObject();
    EXPECT_EQ(apple.transform().position(), glm::vec3(0, 6, 3));
    const float z = apple.transform().eulerAngles().z;
    EXPECT_GE(z, 0.0f);
    EXPECT_LT(z, 90.0f);
    game.Seconds(1);
    EXPECT_NEAR(apple.transform().position().y, 4, 0.05f);  // 2 units a second
    EXPECT_GT(apple.transform().eulerAngles().x, 15.0f);     // a degree every 0.05 s
    // The basket's top is at 1.5 + 0.3 = 1.8 and the apple's radius is 0.3, so they touch when the
    // apple is at 2.1: 3.9 units down, or about 1.95 seconds. The 2.5 seconds run in total leave
    // room for that.
    game.Seconds(1.5);
    EXPECT_EQ(game.manager->appleCount, 1);
    EXPECT_EQ(game.manager->lostCount, 0);
    EXPECT_EQ(game.OneShots("get-fruit") + game.Played("get-fruit"), 1u);
    fruits.clear();
    game.world().FindObjectsOfType(fruits);
    EXPECT_TRUE(fruits.empty());
}

TEST(FruitScript, AFruitMissedFallsBelowHeightOneAndIsLostOnce) {
    // At x = 2 the apple's edge reaches 1.7, clear of the basket, which ends at 0.75. It falls
    // from 6 to 1 in 2.5 seconds, so 3 seconds cover the loss.
    FruitGame game("        fruits: [Maçã]\n        xPositions: [2]\n        minSpawnTime: 100\n        maxSpawnTime: 100");
    game.Seconds(3);
    EXPECT_EQ(game.manager->lostCount, 1);
    EXPECT_EQ(game.manager->appleCount, 0);
    EXPECT_EQ(game.Shown("Lost"), "Penalidade: 1 / 15");
}

TEST(FruitScript, ACatchAndAFallInOneFrameCountOnce) {
    FruitGame game("        fruits: [Maçã]\n        xPositions: [0]\n        minSpawnTime: 100\n        maxSpawnTime: 100");
    std::vector<FruitScript*> fruits;
    game.world().FindObjectsOfType(fruits);
    FruitScript& apple = *fruits[0];
    // Just above the ground and inside the basket: the fall and the contact come together.
    apple.transform().SetPosition({0, 1.01f, 3});
    // This box spans heights 0 to 2 and encloses the apple, which drops about 0.03 in a frame and
    // so passes below 1 at once. The objects join the running world, and game.manager goes on
    // counting.
    ASSERT_TRUE(game.Build(R"(scene: Second
objects:
  - name: Second Basket
    position: [0, 1, 3]
    components:
      - type: Rigidbody
        isKinematic: true
      - type: BoxCollider
        size: [2, 2, 2]
)"));
    game.Frames(3);
    // Which of the two events gets the fruit is left open; the sum only rules out that both do, or
    // neither.
    EXPECT_EQ(game.manager->appleCount + game.manager->lostCount, 1);
    EXPECT_EQ(game.manager->totalCount, game.manager->appleCount);
}

// The three positions have indices 0 to 2 and the basket starts at 1. A press changes the index
// and the buttons at once, while the basket itself travels there at 2 units a second.
TEST(BasketMovement, MovesOnePositionPerPressAndOnlyTheWayBackIsOfferedAtAnEnd) {
    FruitGame game;
    game.basket->TurnLeft();
    EXPECT_EQ(game.basket->index, 0);
    EXPECT_FALSE(game.Active("Left"));
    EXPECT_TRUE(game.Active("Right"));
    game.Seconds(1.1);
    EXPECT_LT(game.basketX(), -2.0f);
    // The basket stops on the first frame that carries it past its target, so it may overshoot by
    // one frame of movement, 2 / 60 or about 0.033 units.
    EXPECT_GT(game.basketX(), -2.0f - 2.0f / 60.0f - 1e-4f);
    EXPECT_FALSE(game.basket->turnLeft);
    game.basket->TurnLeft();  // beyond the end: ignored
    EXPECT_EQ(game.basket->index, 0);
    game.Seconds(1);
    EXPECT_LT(game.basketX(), -2.0f);
    EXPECT_GT(game.basketX(), -2.1f);
    // Two presses in a row are both taken before the basket has moved: the index goes from 0 to 2,
    // and the 4 units between the ends take about 2 seconds.
    game.basket->TurnRight();
    game.basket->TurnRight();
    EXPECT_EQ(game.basket->index, 2);
    EXPECT_TRUE(game.Active("Left"));
    EXPECT_FALSE(game.Active("Right"));
    game.basket->TurnRight();
    EXPECT_EQ(game.basket->index, 2);
    game.Seconds(2.5);
    EXPECT_GT(game.basketX(), 2.0f);
    EXPECT_LT(game.basketX(), 2.0f + 2.0f / 60.0f + 1e-4f);
}

TEST(BasketMovement, TheGamesAccelerationAddsToItsSpeed) {
    FruitGame game;
    game.manager->basketAcceleration = 2;
    game.basket->TurnRight();
    // Speed 2 plus acceleration 2 covers 2 units in half a second; without the acceleration the
    // basket would only be at 1.
    game.Seconds(0.5);
    EXPECT_GT(game.basketX(), 1.9f);
}

}  // namespace
}  // namespace cid::test
