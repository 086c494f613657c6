#pragma once
// Changes a behaviour makes on request: quest and entry states, variables, and an
// optional Lua script, applied in that order.

#include <array>
#include <string>
#include <vector>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"
#include "platform/dialogue/DialogueValue.h"
#include "platform/dialogue/DialogueValueCodec.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

class DialogueSystem;

struct QuestStateChange {
    std::string title;
    QuestState state = QuestState::Active;

    static void DeclareFields(FieldSet<QuestStateChange>& f) {
        f.Add("title", &QuestStateChange::title).Add("state", &QuestStateChange::state);
    }
};

struct EntryStateChange {
    std::string title;
    int entry = 1;
    QuestState state = QuestState::Active;

    static void DeclareFields(FieldSet<EntryStateChange>& f) {
        f.Add("title", &EntryStateChange::title).Add("entry", &EntryStateChange::entry).Add("state",
                                                                                          &EntryStateChange::state);
    }
};

struct VariableChange {
    enum class Operation { Set, Add };
    std::string name;
    Operation operation = Operation::Set;
    DialogueValue value;  // Add adds its number to the variable's number

    static void DeclareFields(FieldSet<VariableChange>& f) {
        f.Add("name", &VariableChange::name).Add("operation", &VariableChange::operation).Add("value",
                                                                                            &VariableChange::value);
    }
};

template <>
struct EnumNames<VariableChange::Operation> {
    static constexpr std::array names{"Set", "Add"};
};

class ScriptedAction {
public:
    std::vector<QuestStateChange> questStates;
    std::vector<EntryStateChange> entryStates;
    std::vector<VariableChange> variables;
    std::string luaScript;

    // Unknown names are logged and skipped; the rest still runs.
    void Run(DialogueSystem& system) const;

    // Also declared by the scripted action component, which content writes flat.
    template <typename T>
    static void DeclareActionFields(FieldSet<T>& f) {
        f.Add("questStates", &ScriptedAction::questStates)
            .Add("entryStates", &ScriptedAction::entryStates)
            .Add("variables", &ScriptedAction::variables)
            .Add("luaScript", &ScriptedAction::luaScript);
    }
    static void DeclareFields(FieldSet<ScriptedAction>& f) { DeclareActionFields(f); }
};

}  // namespace cid
