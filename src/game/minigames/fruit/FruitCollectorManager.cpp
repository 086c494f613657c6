/*
 * Runs the fruit-collecting minigame from first spawn to win or loss. Start settles the targets,
 * then launches Spawn, a coroutine that drops random fruits until the game is finished.
 * CollectedFruit and LostFruit feed the counters; the first can end in Win, the second in the lose
 * panel. Collecting also speeds the game up, through values that Spawn and BasketMovement read as
 * they go. The `replay` flag, set in Start, decides both the targets and the kind of reward.
 */
#include "game/minigames/fruit/FruitCollectorManager.h"

#include <fmt/format.h>

#include "game/audio/AudioManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/MinigamesManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Collaborators.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/random/Random.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(FruitCollectorManager);

namespace {

// The quest whose entries a first win writes, up to the one it makes active.
const bool kQuestTitles =
    QuestTitlesUsed::Declare({{FruitCollectorManager::kQuest, FruitCollectorManager::kQuestEntry + 1}});

void ShowCount(const Handle<Text>& text, int count, int target) {
    if (Text* t = text.get()) t->text = fmt::format("{} / {}", count, target);
}

void ShowAll(const std::vector<Handle<GameObject>>& objects) {
    for (const Handle<GameObject>& o : objects)
        if (GameObject* shown = o.get()) shown->SetActive(true);
}

// Dumps tell how the game stands.
const bool kDescribed = WorldDump::AddDescriber([](const GameObject& o, WorldDump::Properties& props) {
    const FruitCollectorManager* m = o.GetComponent<FruitCollectorManager>();
    // The describer is handed objects of any kind; those without this component add nothing to the
    // dump.
    if (!m) return;
    props.emplace_back("FruitCollectorManager.replay", m->replay ? "true" : "false");
    props.emplace_back("FruitCollectorManager.victory", m->victory ? "true" : "false");
    props.emplace_back("FruitCollectorManager.lose", m->lose ? "true" : "false");
    props.emplace_back("FruitCollectorManager.totalCount", std::to_string(m->totalCount));
    props.emplace_back("FruitCollectorManager.lostCount", std::to_string(m->lostCount));
});

// A replay's exits lead back to where it was started from (while that is known).
void ReturnToPreviousScene(const std::vector<Handle<GameObject>>& exits) {
    for (const Handle<GameObject>& exit : exits)
        if (const GameObject* button = exit.get())
            if (ChangeSceneScript* change = button->GetComponent<ChangeSceneScript>()) change->SetNameToPreviousScene();
}

}  // namespace

void FruitCollectorManager::DeclareFields(FieldSet<FruitCollectorManager>& f) {
    f.Add("fruits", &FruitCollectorManager::fruits)
        .Add("apples", &FruitCollectorManager::apples)
        .Add("pears", &FruitCollectorManager::pears)
        .Add("bananas", &FruitCollectorManager::bananas)
        .Add("exitButtons", &FruitCollectorManager::exitButtons)
        .Add("winPanel", &FruitCollectorManager::winPanel)
        .Add("losePanel", &FruitCollectorManager::losePanel)
        .Add("minSpawnTime", &FruitCollectorManager::minSpawnTime)
        .Add("maxSpawnTime", &FruitCollectorManager::maxSpawnTime)
        .Add("xPositions", &FruitCollectorManager::xPositions)
        .Add("appleText", &FruitCollectorManager::appleText)
        .Add("bananaText", &FruitCollectorManager::bananaText)
        .Add("pearText", &FruitCollectorManager::pearText)
        .Add("lostText", &FruitCollectorManager::lostText)
        .Add("appleMaxCount", &FruitCollectorManager::appleMaxCount)
        .Add("bananaMaxCount", &FruitCollectorManager::bananaMaxCount)
        .Add("pearMaxCount", &FruitCollectorManager::pearMaxCount)
        .Add("lostMaxCount", &FruitCollectorManager::lostMaxCount);
    f.Find("audioManager", &FruitCollectorManager::audioManager, ByType(), LookupWhen::FirstFrame, Need::Optional);
}

void FruitCollectorManager::Start() {
    // Win unlocks this same index, and that is how a first win leads to replay rules later. The
    // flag is read once, so a win during this game still counts as a first win.
    replay = MinigamesManager::isUnlocked(kMinigameIndex);
    if (replay) {
        // Replaces the targets authored in the scene, and so has to happen before the counts are
        // first written out below.
        appleMaxCount = bananaMaxCount = pearMaxCount = kReplayTarget;
        lostMaxCount = kReplayLostLimit;
        ReturnToPreviousScene(exitButtons);
    }
    ShowCount(appleText, appleCount, appleMaxCount);
    ShowCount(bananaText, bananaCount, bananaMaxCount);
    ShowCount(pearText, pearCount, pearMaxCount);
    StartCoroutine(Spawn());
}

Routine FruitCollectorManager::Spawn() {
    const int kinds = static_cast<int>(fruits.size());
    const int places = static_cast<int>(xPositions.size());
    // With no fruits or no positions there is nothing to pick from, and the indexing below would
    // go out of bounds.
    if (kinds == 0 || places == 0) co_return;
    for (;;) {
        // Checked after each pause, so a game that ends during the wait drops no further fruit.
        if (finished()) co_return;
        const TemplateRef& kind = fruits[static_cast<std::size_t>(Random::Range(0, kinds))];
        const float x = xPositions[static_cast<std::size_t>(Random::Range(0, places))];
        // An empty template drops nothing this round, but the pause still follows. The quaternion,
        // with w first, means no rotation.
        if (kind) Instantiate(world(), *kind, {x, kSpawnHeight, kSpawnDepth}, glm::quat(1, 0, 0, 0));
        // The pauses shrink as the game speeds up; one at or below zero still leaves a
        // frame between two fruits.
        const float pause = Random::Range(minSpawnTime, maxSpawnTime);
        if (pause > 0) {
            co_await WaitForSeconds(pause);
        } else {
            co_await NextFrame();
        }
    }
}

// Counts one caught fruit, whose `type` picks the counter. Catches after the end change nothing,
// so Win cannot run twice and pay out again.
void FruitCollectorManager::CollectedFruit(int type) {
    if (finished()) return;
    switch (type) {
        case kApple:
            ShowCount(appleText, ++appleCount, appleMaxCount);
            // Equality makes this happen once per kind, at the moment the target is met; further
            // apples carry the count past it, as in "6 / 5".
            if (appleCount == appleMaxCount) ShowAll(apples);
            break;
        case kPear:
            ShowCount(pearText, ++pearCount, pearMaxCount);
            if (pearCount == pearMaxCount) ShowAll(pears);
            break;
        // Any type other than apple or pear lands here and counts as a banana.
        default:
            ShowCount(bananaText, ++bananaCount, bananaMaxCount);
            if (bananaCount == bananaMaxCount) ShowAll(bananas);
            break;
    }
    ++totalCount;
    Play("GetFruit");
    // The total takes in all three kinds, including fruits beyond their target. It was raised just
    // above, so it is at least 1 here and the remainder cannot be 0 before a fruit is caught.
    if (totalCount % kFruitsPerSpeedUp == 0) {
        fruitAcceleration += 0.05f;
        basketAcceleration += 0.1f;
        // A range of 1 to 2 seconds becomes 0.95 to 1.9. The lower bound stops at
        // kShortestSpawnPause, while the upper one keeps falling.
        minSpawnTime = std::max(minSpawnTime - 0.05f, kShortestSpawnPause);
        maxSpawnTime -= 0.1f;
    }
    // Uses at least, not equality, because one kind may be well past its target when the last of
    // the others reaches its own.
    if (appleCount >= appleMaxCount && pearCount >= pearMaxCount && bananaCount >= bananaMaxCount) Win();
}

void FruitCollectorManager::Win() {
    // Set first, as this is what marks the game as won for Spawn and for later catches.
    victory = true;
    if (GameObject* panel = winPanel.get()) panel->SetActive(true);
    Play("Win");
    // A replay pays coins and points. A first win pays neither here, but moves the quest on to its
    // next entry and unlocks the minigame.
    if (replay) {
        PlayerManagerScript::ChangeMoneyStatic(kReplayCoins);
        PlayerManagerScript::ChangeScoreStatic(kReplayPoints);
    } else {
        Dialogue::SetEntryState(kQuest, kQuestEntry, "success");
        Dialogue::SetEntryState(kQuest, kQuestEntry + 1, "active");
        MinigamesManager::UnlockMinigame(kMinigameIndex);
    }
}

// Counts a missed fruit. The count and its text go on rising after the game has ended, but the
// panel and sound below do not come again.
void FruitCollectorManager::LostFruit() {
    ++lostCount;
    if (Text* t = lostText.get()) t->text = fmt::format("Penalidade: {} / {}", lostCount, lostMaxCount);
    // With a limit of 3, the third miss ends the game. A fourth no longer equals the limit, and a
    // miss that reaches it after a win is stopped by finished().
    if (lostCount != lostMaxCount || finished()) return;
    lose = true;
    if (GameObject* panel = losePanel.get()) panel->SetActive(true);
    Play("GameOver");
}

void FruitCollectorManager::Play(const char* sound) {
    // The audio manager is an optional lookup, so without one the game plays on silently.
    if (AudioManager* a = audioManager.get()) a->Play(sound);
}

}  // namespace cid
