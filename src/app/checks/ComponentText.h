#pragma once
// The texts a component of a scene passes to the story machinery, read from its values
// for the checks of `cidadela --validate`: the Lua its scripted actions run, and the
// calls its event bindings make.

#include <optional>
#include <string>
#include <vector>

#include "app/checks/BuildScenes.h"
#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class ComponentText {
public:
    struct Call {
        std::string field;  // the event binding's
        std::string method;
        std::optional<std::string> textArgument;
        int line = 0;
    };

    // A text field's value; nothing for another kind of value or none.
    static std::optional<std::string> Text(const FieldValue* value);
    struct Script {
        std::string field;  // "luaScript", or the scripted-action field that holds it
        LuaSource source;   // at the line to report it at
    };

    // The scripts of a ScriptedActionComponent and of every scripted-action field.
    static std::vector<Script> Scripts(const BuildScenes::Component& c);
    // The calls of every event-binding field (a button's onClick, say).
    static std::vector<Call> Calls(const BuildScenes::Component& c);
};

}  // namespace cid
