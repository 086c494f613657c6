#pragma once
// `cidadela --validate`: every scene a scene change names is in the build list. Scene
// names come from ChangeSceneScript.name, from event bindings that call SetName with a
// text, and from SetName("...") in the Lua of the dialogue database and of the scenes'
// scripted actions; a name the check cannot read as a literal is left alone. A scene
// change to a name outside the build list changes nothing, so each one is an error.

#include <vector>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentProblem.h"
#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class SceneNameCheck {
public:
    // `db` may be null: the database did not load.
    static std::vector<ContentProblem> Check(const BuildScenes& scenes, const DialogueDatabase* db);
};

}  // namespace cid
