/*
 * Decides the water box, where lasting until the countdown ends is the win. Start subscribes
 * VictoryCondition to the end of the countdown before starting it, and GameOver is the call that
 * ends the game early as a loss. The flags lost_ and victoryState shut each other out, so the
 * first result stands. The win unlocks the minigame at once, while the quest entries are written
 * in OnDestroy.
 */
#include "game/minigames/water_box/WaterBoxManager.h"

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
#include "platform/log/Log.h"

namespace cid {
namespace {

// The quest whose entries a first win writes, up to the one it makes active.
const bool kQuestTitles = QuestTitlesUsed::Declare({{WaterBoxManager::kQuest, 2}});

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

CID_REGISTER_COMPONENT(WaterBoxManager);

void WaterBoxManager::DeclareFields(FieldSet<WaterBoxManager>& f) {
    f.Add("victoryPanel", &WaterBoxManager::victoryPanel)
        .Add("gameOverPanel", &WaterBoxManager::gameOverPanel)
        .Add("exitButtons", &WaterBoxManager::exitButtons)
        .Add("time", &WaterBoxManager::time);
}

void WaterBoxManager::Awake() {
    if (GameObject* canvas = world().Find("Main Canvas")) uiManager = Handle<UIManager>(canvas->GetComponent<UIManager>());
}

void WaterBoxManager::Start() {
    CountdownScript::TimesUpEvent.Subscribe<&WaterBoxManager::VictoryCondition>(*this);
    // Tells OnDestroy that there is a subscription to take back, as the object may be destroyed
    // before Start has run.
    subscribed_ = true;
    if (world().Find("Dialogue Manager")) {
        if (GameObject* tracker = world().Find("Quest Tracker HUD")) {
            questTracker = Handle<GameObject>(*tracker);
            tracker->SetActive(false);
        }
    }
    Show(victoryPanel, false);
    Show(gameOverPanel, false);
    // Read before any win can unlock the index, so a first win does not turn into a paid replay
    // when VictoryCondition unlocks it.
    replay = MinigamesManager::isUnlocked(kMinigameIndex);
    if (replay) {
        time *= kReplayTime;
        ReturnExitsToPreviousScene(exitButtons);
    }
    // Comes last, once the listener is in place and the time has its replay factor.
    if (UIManager* ui = uiManager.get()) ui->StartCountdown(time);
}

void WaterBoxManager::GameOver() {
    // In calm mode the game cannot be lost, so the countdown runs on to the win.
    if (victoryState || AccessSettings::CalmMode()) return;
    lost_ = true;
    Show(gameOverPanel, true);
    if (GameObject* countdown = world().Find("Countdown")) countdown->SetActive(false);
}

void WaterBoxManager::VictoryCondition() {
    if (lost_ || victoryState) return;
    // Without a panel the win is only flagged, which is enough to stop new leaks; nothing is
    // unlocked, stored or paid.
    if (!victoryPanel) {
        Log::Info("Lost reference");
        victoryState = true;
        return;
    }
    victoryState = true;
    Show(victoryPanel, true);
    // The dialogue variable carries the win over to OnDestroy, which reads it to decide on the
    // quest.
    Dialogue::SetVariable(kDoneVariable, true);
    MinigamesManager::UnlockMinigame(kMinigameIndex);
    if (replay) {
        PlayerManagerScript::ChangeMoneyStatic(kReplayCoins);
        PlayerManagerScript::ChangeScoreStatic(kReplayPoints);
    }
}

void WaterBoxManager::OnDestroy() {
    if (subscribed_) CountdownScript::TimesUpEvent.Unsubscribe<&WaterBoxManager::VictoryCondition>(*this);
    // The handle is filled only if Start hid the tracker, so nothing else is shown here.
    if (GameObject* tracker = questTracker.get()) tracker->SetActive(true);
    // A replay leaves the quest as it is, so entry 2 is not made active a second time.
    if (replay) return;
    if (Dialogue::GetVariable(kDoneVariable).AsBool()) {
        Dialogue::SetEntryState(kQuest, 1, "success");
        Dialogue::SetEntryState(kQuest, 2, "active");
    }
}

}  // namespace cid
