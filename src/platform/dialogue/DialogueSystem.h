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

    const DialogueDatabase& Database() const { return *m_database; }
    DialogueState& State() { return m_state; }
    const DialogueState& State() const { return m_state; }
    QuestJournal& Quests() { return m_quests; }
    const QuestJournal& Quests() const { return m_quests; }
    ScriptFunctions& Functions() { return m_functions; }
    LuaSandbox& Lua() { return m_lua; }
    ConversationEngine& Conversations() { return m_conversations; }

    std::string SaveString() const { return DialogueSaveString::Write(m_state, m_quests); }
    bool ApplySaveString(std::string_view text, SaveApplyMode mode = SaveApplyMode::KeepAllLoaded) {
        return DialogueSaveString::Apply(text, *m_database, m_state, m_quests, mode);
    }

private:
    std::shared_ptr<const DialogueDatabase> m_database;
    DialogueState m_state;
    QuestJournal m_quests;
    ScriptFunctions m_functions;
    DialogueLuaBindings m_bindings;
    LuaSandbox m_lua;  // after the bindings, so it is closed before they go
    ConversationEngine m_conversations;
};

}  // namespace cid
