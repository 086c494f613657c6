/*
 * Builds the members in the order the class declares them, so the references passed along refer to
 * members already constructed, and then installs the bindings in Lua.
 */
#include "platform/dialogue/DialogueSystem.h"

namespace cid {

DialogueSystem::DialogueSystem(std::shared_ptr<const DialogueDatabase> database, LuaLimits limits)
    : database_(std::move(database)),
      state_(*database_),
      quests_(*database_),
      bindings_(state_, quests_, functions_),
      lua_(limits),
      conversations_(*this) {
    bindings_.Install(lua_);
}

}  // namespace cid
