/*
 * Either opens the confirmation, or resets the game and then changes scene through components on
 * the button's own object.
 */
#include "game/menus/NewGameButton.h"

#include "game/quests/QuestManager.h"
#include "game/save/ExitGame.h"
#include "game/save/LoadData.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(NewGameButton);

void NewGameButton::DeclareFields(FieldSet<NewGameButton>& f) {
    f.Add("confirmation", &NewGameButton::confirmation);
    f.Method("Press", &NewGameButton::Press);
}

void NewGameButton::Press() {
    const LoadData* loader = LoadData::Find(world());
    GameObject* ask = confirmation.get();
    // Asking needs all three: a panel to show, a loader to query and a save in the autosave slot.
    // If one is missing, the new game starts straight away.
    if (ask && loader && loader->checkSaveData(QuestManager::kAutosaveSlot)) {
        ask->SetActive(true);
        return;
    }
    if (ExitGame* reset = GetComponent<ExitGame>()) reset->ResetGame();
    if (ChangeSceneScript* next = GetComponent<ChangeSceneScript>()) next->ChangeScene();
}

}  // namespace cid
