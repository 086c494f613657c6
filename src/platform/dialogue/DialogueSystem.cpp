#include "platform/dialogue/DialogueSystem.h"

namespace cid {

DialogueSystem::DialogueSystem(std::shared_ptr<const DialogueDatabase> database, LuaLimits limits)
    : m_database(std::move(database)),
      m_state(*m_database),
      m_quests(*m_database),
      m_bindings(m_state, m_quests, m_functions),
      m_lua(limits),
      m_conversations(*this) {
    m_bindings.Install(m_lua);
}

}  // namespace cid
