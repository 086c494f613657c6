#pragma once
// Changes a behaviour makes on request: quest and entry states, variables, and an
// optional Lua script, applied in that order.

#include <string>
#include <vector>

#include "platform/dialogue/DialogueValue.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

class DialogueSystem;

struct QuestStateChange {
    std::string title;
    QuestState state = QuestState::Active;
};

struct EntryStateChange {
    std::string title;
    int entry = 1;
    QuestState state = QuestState::Active;
};

struct VariableChange {
    enum class Operation { Set, Add };
    std::string name;
    Operation operation = Operation::Set;
    DialogueValue value;  // Add adds its number to the variable's number
};

class ScriptedAction {
public:
    std::vector<QuestStateChange> questStates;
    std::vector<EntryStateChange> entryStates;
    std::vector<VariableChange> variables;
    std::string luaScript;

    // Unknown names are logged and skipped; the rest still runs.
    void Run(DialogueSystem& system) const;
};

}  // namespace cid
