/*
 * Applies lists of quest, entry and variable changes, then runs a Lua script, which therefore
 * starts with the new states and values in place.
 */
#include "platform/dialogue/ScriptedAction.h"

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"

namespace cid {

void ScriptedAction::Run(DialogueSystem& system) const {
    for (const QuestStateChange& c : questStates) system.Quests().SetQuestState(c.title, c.state);
    for (const EntryStateChange& c : entryStates) system.Quests().SetEntryState(c.title, c.entry, c.state);
    // Changes to one variable build on each other in list order: Set 2, then Add 1, leaves 3.
    for (const VariableChange& c : variables) {
        DialogueValue* variable = system.State().FindVariable(c.name);
        if (!variable) {
            Log::Warningf("Dialogue: unknown variable '{}' not changed", c.name);
            continue;
        }
        *variable = c.operation == VariableChange::Operation::Set
                        ? c.value
                        : DialogueValue(variable->AsNumber() + c.value.AsNumber());
    }
    system.Lua().RunScript(luaScript, "scripted action");
}

}  // namespace cid
