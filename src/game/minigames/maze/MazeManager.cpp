/*
 * Runs one play of the maze from countdown to result. Awake finds its collaborators and subscribes
 * to the timer, Start settles replay and time and starts the countdown, and then either Victory or
 * GameOver closes the play, each refusing if finished() already holds. Coins and the unlock are
 * settled at the win, but the quest is written in OnDestroy, which relies on the victoryCondition
 * and replay flags.
 */
#include "game/minigames/maze/MazeManager.h"

#include <fmt/format.h>

#include "game/audio/AudioManager.h"
#include "game/minigames/ReplayExits.h"
#include "game/player/PlayerManagerScript.h"
#include "game/access/AccessSettings.h"
#include "game/scenes/CountdownScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/scenes/UIManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/random/Random.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

// The quest whose entries a first win writes, up to the one it makes active.
const bool kQuestTitles = QuestTitlesUsed::Declare({{MazeManager::kQuest, 2}});

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

CID_REGISTER_COMPONENT(MazeManager);

void MazeManager::DeclareFields(FieldSet<MazeManager>& f) {
    f.Add("victoryPanel", &MazeManager::victoryPanel)
        .Add("gameOverPanel", &MazeManager::gameOverPanel)
        .Add("thermoImage", &MazeManager::thermoImage)
        .Add("exitButtons", &MazeManager::exitButtons)
        .Add("time", &MazeManager::time);
}

void MazeManager::Awake() {
    CountdownScript::TimesUpEvent.Subscribe<&MazeManager::TimeIsUp>(*this);
    if (GameObject* canvas = world().Find("Main Canvas")) uiManager = Handle<UIManager>(canvas->GetComponent<UIManager>());
    if (GameObject* text = world().Find("Coin Text")) coinText = Handle<Text>(text->GetComponent<Text>());
}

void MazeManager::Start() {
    // Read once, before Victory can unlock the index. Asked again in OnDestroy, a first win would
    // look like a replay and the quest would not move on.
    replay = MinigamesManager::isUnlocked(kMinigameIndex);
    if (replay) {
        time *= kReplayTime;
        std::vector<GameObject*> coins;
        world().FindGameObjectsWithTag("Coin", coins);
        // The draw runs from 0 to 99: 0 to 19 keep the coin, 20 to 99 hide it.
        for (GameObject* coin : coins)
            if (Random::Range(0, 100) >= kReplayCoinChance) coin->SetActive(false);
        ReturnExitsToPreviousScene(exitButtons);
    }
    Show(victoryPanel, false);
    Show(gameOverPanel, false);
    // Both factors multiply, so a calm replay of 300 s lasts 300 * 0.5 * 1.5 = 225 s. The
    // countdown has to start after them, as it is given the final time.
    if (AccessSettings::CalmMode()) time *= AccessSettings::kCalmTimeFactor;
    if (UIManager* ui = uiManager.get()) ui->StartCountdown(time);
}

void MazeManager::TimeIsUp() {
    if (!AccessSettings::CalmMode()) {
        GameOver();
        return;
    }
    // Neither flag is set here, so finished() stays false and the bear can still be reached for a
    // win.
    if (GameObject* countdown = world().Find("Countdown")) countdown->SetActive(false);
}

void MazeManager::updateCoins() {
    ++coinCount;
    if (Text* text = coinText.get()) text->text = fmt::format("x{}", coinCount);
}

void MazeManager::Victory() {
    if (finished()) return;
    Show(thermoImage, false);
    Play("Win");
    Show(victoryPanel, true);
    victoryCondition = true;
    PlayerManagerScript::ChangeMoneyStatic(coinCount);
    MinigamesManager::UnlockMinigame(kMinigameIndex);
}

void MazeManager::GameOver() {
    if (finished()) return;
    lost_ = true;
    Show(thermoImage, false);
    Play("GameOver");
    Show(gameOverPanel, true);
    if (GameObject* countdown = world().Find("Countdown")) countdown->SetActive(false);
}

void MazeManager::Play(const char* sound) {
    if (AudioManager* audio = world().FindObjectOfType<AudioManager>()) audio->Play(sound);
}

void MazeManager::OnDestroy() {
    // The event is static and outlives this object, so the subscription made in Awake has to end
    // here, ahead of the early return.
    CountdownScript::TimesUpEvent.Unsubscribe<&MazeManager::TimeIsUp>(*this);
    if (!victoryCondition || replay) return;
    Dialogue::SetItemField(kBear, "State", DialogueValue(true));
    Dialogue::SetVariable(kBear, true);
    Dialogue::SetEntryState(kQuest, 1, "success");
    Dialogue::SetEntryState(kQuest, 2, "active");
}

}  // namespace cid
