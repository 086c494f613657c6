#pragma once
// `cidadela --validate`: every conversation a ConversationStarter names is in the
// dialogue database. A starter naming none starts nothing, and the person stays silent
// however often the player taps "chat", so each one is an error.

#include <vector>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentProblem.h"
#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class ConversationCheck {
public:
    static std::vector<ContentProblem> Check(const BuildScenes& scenes, const DialogueDatabase& db);
};

}  // namespace cid
