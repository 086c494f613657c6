/*
 * Clears the game state held in static members, then destroys the listed objects and, if asked,
 * the "Dialogue Manager" object. Destroying objects would not clear static state, so a new owner
 * of such state needs its own reset in ResetGame.
 */
#include "game/save/ExitGame.h"

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/quests/QuestManager.h"
#include "game/save/SaveData.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/skins/ChangeSkinScript.h"
#include "game/videos/VideosManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(ExitGame);

void ExitGame::DeclareFields(FieldSet<ExitGame>& f) {
    f.Add("objectsToDestroy", &ExitGame::objectsToDestroy).Add("DestroyDialogueManager", &ExitGame::DestroyDialogueManager);
    f.Method("ResetGame", &ExitGame::ResetGame);
}

void ExitGame::ResetGame() {
    PlayerManagerScript::ResetAll();
    ChangeSkinScript::ResetSkins();
    MinigamesManager::ResetMinigames();
    VideosManager::ResetVideos();
    QuestManager::ResetQuests();
    // Uses reset() because no list means that nothing was recorded yet, while an empty list would
    // mean that no spot is left.
    SaveData::auntTriggers.reset();
    SaveData::cityTriggers.reset();
    CollectsPersist::getItens.clear();
    ChangeSceneScript::previousScene.clear();
    for (const Handle<GameObject>& h : objectsToDestroy)
        if (GameObject* o = h.get()) world().Destroy(*o);
    if (DestroyDialogueManager)
        if (GameObject* dialogue = world().Find("Dialogue Manager")) world().Destroy(*dialogue);
}

}  // namespace cid
