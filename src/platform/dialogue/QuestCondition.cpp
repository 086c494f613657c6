/*
 * Compares the quest states before asking Lua, so one mismatch returns false without running the
 * expression.
 */
#include "platform/dialogue/QuestCondition.h"

#include "platform/dialogue/DialogueSystem.h"

namespace cid {

bool QuestCondition::Evaluate(DialogueSystem& system) const {
    for (const RequiredQuestState& required : requiredStates)
        if (system.Quests().GetQuestState(required.title) != required.state) return false;
    return system.Lua().EvaluateCondition(luaExpression, "quest condition");
}

}  // namespace cid
