#pragma once
// A condition behaviours declare as a field: quest states that must hold and an optional
// Lua expression. Evaluating it never changes anything.

#include <string>
#include <vector>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

class DialogueSystem;

struct RequiredQuestState {
    std::string title;
    QuestState state = QuestState::Active;

    static void DeclareFields(FieldSet<RequiredQuestState>& f) {
        f.Add("title", &RequiredQuestState::title).Add("state", &RequiredQuestState::state);
    }
};

class QuestCondition {
public:
    std::vector<RequiredQuestState> requiredStates;
    std::string luaExpression;

    // True when every required state holds and the expression (if any) is true; a failing
    // expression is logged and counts as false.
    bool Evaluate(DialogueSystem& system) const;

    static void DeclareFields(FieldSet<QuestCondition>& f) {
        f.Add("requiredStates", &QuestCondition::requiredStates).Add("luaExpression", &QuestCondition::luaExpression);
    }
};

}  // namespace cid
