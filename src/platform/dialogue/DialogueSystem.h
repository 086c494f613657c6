#pragma once
// The dialogue service: one database, the live state of its variables, fields and quests,
// the script functions behaviours bind, the Lua sandbox and the running conversation.
// The "Dialogue Manager" scene object owns one; removing it ends the state and the next
// one starts again from the database.

#include <memory>
#include <string>
#include <string_view>

#include "platform/dialogue/ConversationEngine.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueLuaBindings.h"
#include "platform/dialogue/DialogueSaveString.h"
#include "platform/dialogue/DialogueState.h"
#include "platform/dialogue/LuaSandbox.h"
#include "platform/dialogue/QuestJournal.h"
#include "platform/dialogue/ScriptFunctions.h"

namespace cid {

class DialogueSystem {
public:
    explicit DialogueSystem(std::shared_ptr<const DialogueDatabase> database, LuaLimits limits = {});
    // Lua keeps pointers to the members.
    DialogueSystem(const DialogueSystem&) = delete;
    DialogueSystem& operator=(const DialogueSystem&) = delete;

    const DialogueDatabase& Database() const { return *database_; }
    DialogueState& State() { return state_; }
    const DialogueState& State() const { return state_; }
    QuestJournal& Quests() { return quests_; }
    const QuestJournal& Quests() const { return quests_; }
    ScriptFunctions& Functions() { return functions_; }
    LuaSandbox& Lua() { return lua_; }
    ConversationEngine& Conversations() { return conversations_; }

    // Nothing (logged) when the state is too large for a save.
    std::optional<std::string> SaveString() const { return DialogueSaveString::Write(state_, quests_); }
    bool ApplySaveString(std::string_view text, SaveApplyMode mode = SaveApplyMode::KeepAllLoaded) {
        return DialogueSaveString::Apply(text, *database_, state_, quests_, mode);
    }

private:
    std::shared_ptr<const DialogueDatabase> database_;
    DialogueState state_;
    QuestJournal quests_;
    ScriptFunctions functions_;
    DialogueLuaBindings bindings_;
    LuaSandbox lua_;  // after the bindings, so it is closed before they go
    ConversationEngine conversations_;
};

}  // namespace cid
