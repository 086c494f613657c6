/*
 * Keeps the state of one run from countdown to result. Awake listens for the end of the countdown
 * and Start fixes whether this is a replay, sets the time and starts the clock. From then on the
 * run is driven by calls: UpdateRemedyCount can win it and GameOver can lose it, and whichever
 * comes first sets a flag that makes finished() true and blocks the other. Both freeze the world's
 * time scale, which OnDestroy puts back. A replay is paid at the moment of winning, while the
 * quest and unlock of a first win are written in OnDestroy.
 */
#include "game/minigames/remedy_run/RemedyRunManager.h"

#include <fmt/format.h>

#include "game/SceneNames.h"
#include "game/access/AccessSettings.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/CountdownScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/scenes/UIManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(RemedyRunManager);

namespace {

// The quest whose entries a first win writes, up to the one it makes active.
const bool kQuestTitles =
    QuestTitlesUsed::Declare({{RemedyRunManager::kQuest, RemedyRunManager::kQuestEntry + 1}});

const Color kHeartShown(1, 1, 1, 1);
// Opaque black rather than transparent, so a lost heart stays visible as a dark shape.
const Color kHeartLost(0, 0, 0, 1);
constexpr const char* kHeartKept = "♥";
constexpr const char* kHeartEmpty = "♡";

// Dumps tell how the run stands.
const bool kDescribed = WorldDump::AddDescriber([](const GameObject& o, WorldDump::Properties& props) {
    // Called with objects of all kinds; those without this component add nothing to the dump.
    const RemedyRunManager* m = o.GetComponent<RemedyRunManager>();
    if (!m) return;
    props.emplace_back("RemedyRunManager.replay", m->replay ? "true" : "false");
    props.emplace_back("RemedyRunManager.victoryCondition", m->victoryCondition ? "true" : "false");
    props.emplace_back("RemedyRunManager.lost", m->lost() ? "true" : "false");
    props.emplace_back("RemedyRunManager.time", WorldDump::Number(m->time));
});

// A replay's exits lead back to where it was started from (while that is known).
void ReturnToPreviousScene(const std::vector<Handle<GameObject>>& exits) {
    // Entries that are empty or carry no ChangeSceneScript are passed over and keep the target
    // they have.
    for (const Handle<GameObject>& exit : exits)
        if (const GameObject* button = exit.get())
            if (ChangeSceneScript* change = button->GetComponent<ChangeSceneScript>()) change->SetNameToPreviousScene();
}

}  // namespace

void RemedyRunManager::DeclareFields(FieldSet<RemedyRunManager>& f) {
    f.Add("lifeHearth", &RemedyRunManager::lifeHearth)
        .Add("remedyText", &RemedyRunManager::remedyText)
        .Add("gameOverPanel", &RemedyRunManager::gameOverPanel)
        .Add("winnerPanel", &RemedyRunManager::winnerPanel)
        .Add("maxRemedyCount", &RemedyRunManager::maxRemedyCount)
        .Add("time", &RemedyRunManager::time)
        .Add("exitButtons", &RemedyRunManager::exitButtons);
    // Looked up by object name instead of being read from content, and allowed to be missing,
    // which is why each use of uiManager checks for null.
    f.Find("uiManager", &RemedyRunManager::uiManager, ByName(names::kMainCanvas), LookupWhen::Creation, Need::Optional);
}

void RemedyRunManager::Awake() {
    // Subscribed here, before Start sets the countdown going, and undone in OnDestroy so that the
    // event does not call a destroyed manager.
    CountdownScript::TimesUpEvent.Subscribe<&RemedyRunManager::GameOver>(*this);
    if (world().Find("Dialogue Manager")) {
        // The tracker is remembered only when it was looked up here, so OnDestroy shows again just
        // what this scene has hidden.
        questTracker = Handle<GameObject>(world().Find("Quest Tracker HUD"));
        if (GameObject* hud = questTracker.get()) hud->SetActive(false);
    }
}

void RemedyRunManager::Start() {
    // Read once and kept: the reward, the exits and the quest result all depend on how the run
    // began, not on what is unlocked later.
    replay = MinigamesManager::isUnlocked(kMinigameIndex);
    if (replay) {
        time = time * kReplayTimeFactor;
        ReturnToPreviousScene(exitButtons);
    }
    // Applied after the replay factor, so the two multiply: 180 s becomes 126 s in a replay and
    // 189 s in a calm replay. It has to come before StartCountdown, which is given the final time.
    if (AccessSettings::CalmMode()) time *= AccessSettings::kCalmTimeFactor;
    if (UIManager* ui = uiManager.get()) ui->StartCountdown(time);
    if (GameObject* panel = winnerPanel.get()) panel->SetActive(false);
    if (GameObject* panel = gameOverPanel.get()) panel->SetActive(false);
}

void RemedyRunManager::UpdateLives(int lives) {
    for (std::size_t i = 0; i < lifeHearth.size(); ++i)
        if (Image* heart = lifeHearth[i].get()) {
            // The index is cast to int so that a negative life count compares as below every index
            // and empties all hearts. With 3 lives, hearts 0 to 2 are kept and the rest are lost;
            // lives beyond the number of hearts show no further change.
            const bool kept = static_cast<int>(i) < lives;
            heart->color = kept ? kHeartShown : kHeartLost;
            // A lost life also changes shape, for the eyes that do not tell the colours apart.
            if (Text* shape = heart->GetComponentInChildren<Text>()) shape->text = kept ? kHeartKept : kHeartEmpty;
        }
}

void RemedyRunManager::UpdateRemedyCount(int remedyCount) {
    // Keeps a late pickup from changing the counter or paying the reward twice once the run is
    // decided.
    if (finished()) return;
    if (Text* text = remedyText.get()) text->text = fmt::format("{}/{}", remedyCount, maxRemedyCount);
    // The win needs the exact count, so the caller has to report each remedy as it is taken. The
    // text is written first and therefore reads "70/70" behind the winner panel.
    if (remedyCount != maxRemedyCount) return;
    Play("Win");
    victoryCondition = true;
    if (UIManager* ui = uiManager.get()) ui->StopCountdown();
    if (GameObject* panel = winnerPanel.get()) panel->SetActive(true);
    // Stops the track and everything else that runs on scaled time; it stays at 0 until OnDestroy.
    world().time().timeScale = 0;
    if (replay) {
        PlayerManagerScript::ChangeMoneyStatic(kReplayCoins);
        PlayerManagerScript::ChangeScoreStatic(kReplayPoints);
    }
}

void RemedyRunManager::GameOver() {
    // Reached both from the countdown event and by direct call, so the loss may be reported more
    // than once, or after a win; only the first result counts.
    if (finished()) return;
    lost_ = true;
    Play("GameOver");
    world().time().timeScale = 0;
    if (GameObject* countdown = world().Find("Countdown")) countdown->SetActive(false);
    if (GameObject* panel = gameOverPanel.get()) panel->SetActive(true);
}

void RemedyRunManager::OnDestroy() {
    CountdownScript::TimesUpEvent.Unsubscribe<&RemedyRunManager::GameOver>(*this);
    // The time scale belongs to the world and not to this object, so without this the freeze of a
    // finished run would outlast it.
    world().time().timeScale = 1;
    if (GameObject* hud = questTracker.get()) hud->SetActive(true);
    // A first win is recorded only as the manager goes away. A lost or abandoned run leaves the
    // quest and the unlock untouched.
    if (victoryCondition && !replay) {
        Dialogue::SetEntryState(kQuest, kQuestEntry, "success");
        Dialogue::SetEntryState(kQuest, kQuestEntry + 1, "active");
        MinigamesManager::UnlockMinigame(kMinigameIndex);
    }
}

void RemedyRunManager::Play(const char* sound) {
    if (AudioManager* a = world().FindObjectOfType<AudioManager>()) a->Play(sound);
}

}  // namespace cid
