#pragma once
// The way out of a replayed minigame: every exit button's ChangeSceneScript, in the
// array's order, targets the scene the player came from (ChangeSceneScript's
// previousScene). When no scene is known yet the editor's target stays, so an exit
// always leads somewhere.

#include <vector>

#include "platform/core/Handle.h"

namespace cid {

class GameObject;

void ReturnExitsToPreviousScene(const std::vector<Handle<GameObject>>& exitButtons);

}  // namespace cid
