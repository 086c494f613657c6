#pragma once
// `cidadela --validate`: every script function that dialogue content calls in a scene is
// registered there by one of the scene's behaviours (addPoints, addMoney and addXp by a
// DialogUpdatePlayerStats, UpdateQuestManager by a QuestManager, DefineVector by an
// NPCMovement, SetName and ChangeScene by a ChangeSceneScript on the object tagged
// "GameManager", DisplayCredits by a ShowCredits). A conversation runs in the scenes
// whose conversation starters name it; a scripted action's Lua runs in its own scene.
// A call that nothing registers does nothing, so the award, the scene change or the
// credits it stands for are lost: each one is an error, told once per conversation,
// function and scene. UpdateQuestManager and DefineVector are warnings: a scene without
// a quest manager has no tracker to rebuild, and one without an NPC walker nobody to send.

#include <vector>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentProblem.h"
#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class ScriptFunctionCheck {
public:
    static std::vector<ContentProblem> Check(const BuildScenes& scenes, const DialogueDatabase& db);
};

}  // namespace cid
