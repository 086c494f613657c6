#pragma once
// Checks the quest conditions and scripted actions that scenes and templates set
// against the dialogue database, for `cidadela --validate`: quest titles, entry
// numbers, variables and Lua chunks, each reported at the line that sets it.

#include <vector>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/content/ContentProblem.h"

namespace cid {

class ContentLibrary;

class DialogueSceneValidator {
public:
    // Every scene of the build list, and every template their objects refer to.
    static std::vector<ContentProblem> Check(const DialogueDatabase& db, const ContentLibrary& library);
};

}  // namespace cid
