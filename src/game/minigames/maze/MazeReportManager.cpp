/*
 * Keeps the state of one play. Start settles whether it is a replay and how many steps there are,
 * each trigger exit of the avatar spends one through UpdateStepsCount, and Victory ends the play
 * as won. Both endings ask finished() first, so whichever comes first shuts out the other. The
 * quest entries wait for OnDestroy, which decides from victoryCondition and replay.
 */
#include "game/minigames/maze/MazeReportManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "game/audio/AudioManager.h"
#include "game/minigames/maze/Compass.h"
#include "game/minigames/ReplayExits.h"
#include "game/minigames/maze/MazeReportPlayer.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/MinigamesManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

// The quest whose entries a first win writes, up to the one it makes active.
const bool kQuestTitles = QuestTitlesUsed::Declare({{MazeReportManager::kQuest, 4}});

// An empty handle or an object that is gone is skipped, so a scene may do without a panel or an
// arrow.
void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

CID_REGISTER_COMPONENT(MazeReportManager);

void MazeReportManager::DeclareFields(FieldSet<MazeReportManager>& f) {
    f.Add("stepCount", &MazeReportManager::stepCount)
        .Add("stepsText", &MazeReportManager::stepsText)
        .Add("exitButtons", &MazeReportManager::exitButtons)
        .Add("gameOverPanel", &MazeReportManager::gameOverPanel)
        .Add("victoryPanel", &MazeReportManager::victoryPanel)
        .Add("frontArrow", &MazeReportManager::frontArrow)
        .Add("backArrow", &MazeReportManager::backArrow)
        .Add("leftArrow", &MazeReportManager::leftArrow)
        .Add("rightArrow", &MazeReportManager::rightArrow);
}

void MazeReportManager::Start() {
    audio = Handle<AudioManager>(world().FindObjectOfType<AudioManager>());
    if (GameObject* compass = world().Find("Compass Icon"))
        compassScript = Handle<Compass>(compass->GetComponent<Compass>());
    if (GameObject* player = world().FindWithTag("Player"))
        playerScript = Handle<MazeReportPlayer>(player->GetComponent<MazeReportPlayer>());
    // Read once, before Victory can unlock the same index. Asked again in OnDestroy, it would make
    // a first win look like a replay, and the quest would stay as it was.
    replay = MinigamesManager::isUnlocked(kMinigameIndex);
    if (replay) {
        // The product is taken in single precision, then truncated: 100 steps become 70.
        const float steps = static_cast<float>(stepCount) * kReplaySteps;
        stepCount = static_cast<int>(steps);
        ReturnExitsToPreviousScene(exitButtons);
    }
    ShowSteps();
    // The tracker is hidden only when a dialogue manager is present. Otherwise questTracker stays
    // empty and OnDestroy has nothing to show again.
    if (world().Find("Dialogue Manager")) {
        if (GameObject* tracker = world().Find("Quest Tracker HUD")) {
            questTracker = Handle<GameObject>(*tracker);
            tracker->SetActive(false);
        }
    }
}

void MazeReportManager::ShowSteps() {
    if (Text* text = stepsText.get()) text->text = fmt::format("Passos: {}", std::max(stepCount, 0));
}

void MazeReportManager::UpdateStepsCount() {
    if (finished()) return;
    // From 2 steps this leaves 1 and play goes on; from 1 it leaves 0, which loses below.
    stepCount = std::max(stepCount - 1, 0);
    ShowSteps();
    if (stepCount > 0) return;
    lost_ = true;
    if (AudioManager* sound = audio.get()) sound->Play("GameOver");
    if (MazeReportPlayer* player = playerScript.get()) player->SetEnabled(false);
    Show(gameOverPanel, true);
}

void MazeReportManager::Victory() {
    if (finished()) return;
    if (AudioManager* sound = audio.get()) sound->Play("Win");
    Show(victoryPanel, true);
    victoryCondition = true;
    MinigamesManager::UnlockMinigame(kMinigameIndex);
    // The flag from Start decides here, since by now the index is unlocked on a first win too.
    if (replay) {
        PlayerManagerScript::ChangeMoneyStatic(kReplayCoins);
        PlayerManagerScript::ChangeScoreStatic(kReplayPoints);
    }
}

void MazeReportManager::UpdateArrows(bool turnForward, bool turnBack, bool turnLeft, bool turnRight) {
    Show(frontArrow, turnForward);
    Show(backArrow, turnBack);
    Show(leftArrow, turnLeft);
    Show(rightArrow, turnRight);
}

void MazeReportManager::RemoveObjective(const GameObject& objective) {
    if (Compass* compass = compassScript.get()) compass->RemoveObjective(objective);
}

// The tracker comes back however the play ended, even when it was left halfway.
void MazeReportManager::OnDestroy() {
    if (GameObject* tracker = questTracker.get()) tracker->SetActive(true);
    if (victoryCondition && !replay) {
        Dialogue::SetEntryState(kQuest, 3, "success");
        Dialogue::SetEntryState(kQuest, 4, "active");
    }
}

}  // namespace cid
