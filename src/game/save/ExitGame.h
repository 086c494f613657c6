#pragma once
// The new-game control: puts the whole game back to a fresh start (statistics except
// name and gender, remembered positions, skins, minigames, videos, tracked quests,
// trigger lists, collected coins, the previous scene) and removes the objects a fresh
// start must not keep. The scene change that follows is a separate control.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class ExitGame : public Behaviour {
public:
    std::vector<Handle<GameObject>> objectsToDestroy;
    bool DestroyDialogueManager = true;

    void ResetGame();

    static void DeclareFields(FieldSet<ExitGame>& f);
};

}  // namespace cid
