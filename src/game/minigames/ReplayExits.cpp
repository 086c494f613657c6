/*
 * Retargets each exit that has a ChangeSceneScript, passing over empty handles and buttons without
 * one.
 */
#include "game/minigames/ReplayExits.h"

#include "game/scenes/ChangeSceneScript.h"
#include "platform/core/GameObject.h"

namespace cid {

void ReturnExitsToPreviousScene(const std::vector<Handle<GameObject>>& exitButtons) {
    for (const Handle<GameObject>& button : exitButtons)
        if (const GameObject* exit = button.get())
            if (ChangeSceneScript* change = exit->GetComponent<ChangeSceneScript>()) change->SetNameToPreviousScene();
}

}  // namespace cid
