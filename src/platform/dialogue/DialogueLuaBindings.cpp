/*
 * Gives Lua scripts the globals Variable, Actor, Item and Quest and the declared script functions.
 * Install builds empty tables whose metatables lead reads and writes to the C functions in Access,
 * which find the bindings and the name they serve in their upvalues. The values themselves stay in
 * state_ and quests_ and are looked up at each access, so a script sees the current ones. Unknown
 * names raise Lua errors, and so do changes and function calls while the sandbox is read-only.
 */
#include "platform/dialogue/DialogueLuaBindings.h"

#include <cmath>

#include <lua.hpp>

#include "platform/dialogue/DialogueKey.h"
#include "platform/dialogue/DialogueState.h"
#include "platform/dialogue/LuaSandbox.h"
#include "platform/dialogue/QuestJournal.h"
#include "platform/dialogue/ScriptFunctions.h"

namespace cid {

// The C functions Lua calls. Lua reports errors with a long jump, which would skip C++
// destructors: no function here holds an object with a destructor while it calls into Lua
// in a way that can fail. Texts are pushed from the stored values and names are keyed in
// the reused key_.
struct DialogueLuaBindings::Access {
    // Install stores this as a bare address in upvalue 1, so the bindings must neither move nor go
    // away while a script can still reach these functions.
    static DialogueLuaBindings& Self(lua_State* L) {
        return *static_cast<DialogueLuaBindings*>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    static void Push(lua_State* L, const DialogueValue& value) {
        switch (value.Kind()) {
            case ValueKind::Number: {
                // Doubles of this size hold whole numbers exactly. 5.0 goes out as 5 and 2.5 as it
                // is; infinity fails the size test and NaN the comparison with itself, so neither
                // is cast to an integer.
                const double n = value.AsNumber();
                // Whole numbers as Lua integers, so that content concatenating a count gets "5", not "5.0".
                if (n == std::trunc(n) && std::fabs(n) < 9.0e15)
                    lua_pushinteger(L, static_cast<lua_Integer>(n));
                else
                    lua_pushnumber(L, n);
                break;
            }
            case ValueKind::Boolean: lua_pushboolean(L, value.AsBool()); break;
            case ValueKind::Text: lua_pushlstring(L, value.Text().data(), value.Text().size()); break;
        }
    }

    // Checks the value at `index` before anything is changed; raises a Lua error if unusable.
    static void CheckValue(lua_State* L, int index, const char* what) {
        // The real type is asked for, so nil and tables are refused and a script cannot clear a
        // value by assigning nil.
        const int type = lua_type(L, index);
        if (type != LUA_TNUMBER && type != LUA_TBOOLEAN && type != LUA_TSTRING)
            luaL_error(L, "%s takes a number, a boolean or a text, not %s", what, luaL_typename(L, index));
        // A number is stored as a number; only a text has a length to check.
        if (type == LUA_TSTRING && lua_rawlen(L, index) > DialogueState::kMaxTextBytes)
            luaL_error(L, "a text of %d bytes is longer than the %d %s may hold", static_cast<int>(lua_rawlen(L, index)),
                       static_cast<int>(DialogueState::kMaxTextBytes), what);
    }

    // Call CheckValue first: the default branch takes whatever is left as a text. On a real string
    // lua_tolstring converts nothing and cannot raise, so no error can jump past the DialogueValue
    // made here.
    static DialogueValue Read(lua_State* L, int index) {
        switch (lua_type(L, index)) {
            case LUA_TNUMBER: return DialogueValue(lua_tonumber(L, index));
            case LUA_TBOOLEAN: return DialogueValue(lua_toboolean(L, index) != 0);
            default: {
                std::size_t size = 0;
                const char* text = lua_tolstring(L, index, &size);
                return DialogueValue(std::string_view(text, size));
            }
        }
    }

    static void CheckWritable(lua_State* L, const char* what, const char* name) {
        if (LuaSandbox::From(L).ReadOnly()) luaL_error(L, "a condition cannot change %s '%s'", what, name);
    }

    // Variable[name]
    static int VariableGet(lua_State* L) {
        const char* name = luaL_checkstring(L, 2);
        const DialogueValue* v = Self(L).state_.FindVariable(name);
        if (!v) return luaL_error(L, "unknown variable '%s'", name);
        Push(L, *v);
        return 1;
    }

    static int VariableSet(lua_State* L) {
        const char* name = luaL_checkstring(L, 2);
        CheckWritable(L, "variable", name);
        CheckValue(L, 3, "a variable");
        // Only existing variables can be set; a misspelt name raises an error instead of creating
        // a new one.
        DialogueValue* v = Self(L).state_.FindVariable(name);
        if (!v) return luaL_error(L, "unknown variable '%s'", name);
        *v = Read(L, 3);
        return 0;
    }

    // Actor[name] and Item[name]: upvalue 2 is the table of record views by key.
    static int RecordLookup(lua_State* L) {
        // For items the name is keyed first, so Item["Red Key"] looks for Red_Key; actors are
        // looked up as written. key_ belongs to the bindings, so an error raised below skips no
        // string's destructor.
        const char* name = luaL_checkstring(L, 2);
        const bool item = lua_toboolean(L, lua_upvalueindex(3)) != 0;
        DialogueLuaBindings& self = Self(L);
        if (item)
            AssignDialogueKey(self.key_, name);
        else
            self.key_.assign(name);
        lua_pushlstring(L, self.key_.data(), self.key_.size());
        if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL)
            return luaL_error(L, "unknown %s '%s'", item ? "item" : "actor", name);
        return 1;
    }

    // A record view: upvalue 2 is the record's name, upvalue 3 true for items.
    static DialogueState::Record* Record(lua_State* L) {
        // The record is found anew by name at each access, so a view holds no pointer that could
        // go stale. Null makes the callers raise an error.
        const char* name = lua_tostring(L, lua_upvalueindex(2));
        DialogueState& state = Self(L).state_;
        return lua_toboolean(L, lua_upvalueindex(3)) ? state.FindItem(name) : state.FindActor(name);
    }

    static int FieldGet(lua_State* L) {
        const char* field = luaL_checkstring(L, 2);
        DialogueState::Record* record = Record(L);
        const DialogueValue* v = record ? record->Find(field) : nullptr;
        if (!v) return luaL_error(L, "unknown field '%s' of '%s'", field, lua_tostring(L, lua_upvalueindex(2)));
        Push(L, *v);
        return 1;
    }

    static int FieldSet(lua_State* L) {
        const char* field = luaL_checkstring(L, 2);
        CheckWritable(L, "field", field);
        CheckValue(L, 3, "a field");
        DialogueState::Record* record = Record(L);
        DialogueValue* v = record ? record->Find(field) : nullptr;
        if (!v) return luaL_error(L, "unknown field '%s' of '%s'", field, lua_tostring(L, lua_upvalueindex(2)));
        *v = Read(L, 3);
        return 0;
    }

    // Quest[title]: upvalue 2 is the table of quest views by title.
    static int QuestLookup(lua_State* L) {
        const char* title = luaL_checkstring(L, 2);
        // luaL_checkstring has turned a number at index 2 into text in place, so this copy matches
        // the text keys of the table.
        lua_pushvalue(L, 2);
        if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL) return luaL_error(L, "unknown quest '%s'", title);
        return 1;
    }

    // A quest view: upvalue 2 is the title, upvalue 3 the view of its entries.
    static QuestJournal::Quest* Quest(lua_State* L) {
        // luaL_error does not return, so the callers may use the result without a null check.
        QuestJournal::Quest* quest = Self(L).quests_.Find(lua_tostring(L, lua_upvalueindex(2)));
        if (!quest) luaL_error(L, "unknown quest '%s'", lua_tostring(L, lua_upvalueindex(2)));
        return quest;
    }

    static void PushState(lua_State* L, QuestState state) {
        const std::string_view text = ToString(state);
        lua_pushlstring(L, text.data(), text.size());
    }

    static QuestState CheckState(lua_State* L, int index) {
        auto state = QuestStateFromText(luaL_checkstring(L, index));
        if (!state) luaL_error(L, "'%s' is not a quest state", lua_tostring(L, index));
        return state.value_or(QuestState::Unassigned);
    }

    static int QuestGet(lua_State* L) {
        const std::string_view member = luaL_checkstring(L, 2);
        // Quest["A"].Entry[2] passes through QuestLookup, then here, where Entry gives the view in
        // upvalue 3, and then EntryGet with 2 as its key.
        QuestJournal::Quest* quest = Quest(L);
        if (member == "State")
            PushState(L, quest->state);
        else if (member == "EntryCount")
            lua_pushinteger(L, static_cast<lua_Integer>(quest->entries.size()));
        else if (member == "Entry")
            lua_pushvalue(L, lua_upvalueindex(3));
        else
            return luaL_error(L, "a quest has State, Entry and EntryCount, not '%s'", lua_tostring(L, 2));
        return 1;
    }

    static int QuestSet(lua_State* L) {
        const std::string_view member = luaL_checkstring(L, 2);
        // All checks come before the assignment, so a refused write leaves the quest as it was.
        CheckWritable(L, "the state of quest", lua_tostring(L, lua_upvalueindex(2)));
        if (member != "State") return luaL_error(L, "only the State of a quest can be set");
        const QuestState state = CheckState(L, 3);
        Quest(L)->state = state;
        return 0;
    }

    static QuestState& Entry(lua_State* L) {
        QuestJournal::Quest* quest = Quest(L);
        // Lua counts entries from 1: with three entries, 1 to 3 reach indices 0 to 2, while 0 and
        // 4 raise an error. The range is tested before the cast to an unsigned index.
        const lua_Integer n = luaL_checkinteger(L, 2);
        if (n < 1 || n > static_cast<lua_Integer>(quest->entries.size()))
            luaL_error(L, "quest '%s' has no entry %d", quest->title.c_str(), static_cast<int>(n));
        return quest->entries[static_cast<std::size_t>(n - 1)];
    }

    static int EntryGet(lua_State* L) {
        PushState(L, Entry(L));
        return 1;
    }

    static int EntrySet(lua_State* L) {
        CheckWritable(L, "an entry of quest", lua_tostring(L, lua_upvalueindex(2)));
        const QuestState state = CheckState(L, 3);
        Entry(L) = state;
        return 0;
    }

    // A declared script function: upvalue 2 is its index in the declarations.
    static int CallFunction(lua_State* L) {
        // Called directly and not through a metatable, so the arguments start at stack index 1.
        // Install took the index from the same list of declarations.
        const int index = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
        const ScriptFunctionDecl& decl = ScriptFunctions::Declared()[static_cast<std::size_t>(index)];
        if (LuaSandbox::From(L).ReadOnly()) return luaL_error(L, "a condition cannot call %s", decl.name.data());
        ScriptCallArgs args;
        switch (decl.args) {
            case ScriptArgs::None: break;
            case ScriptArgs::Number: args.numbers[0] = luaL_checknumber(L, 1); break;
            case ScriptArgs::Text: {
                std::size_t size = 0;
                const char* text = luaL_checklstring(L, 1, &size);
                // A view of Lua's own string, valid while the argument is on the stack; an
                // operation that needs the text after the call must copy it.
                args.text = std::string_view(text, size);
                break;
            }
            case ScriptArgs::ThreeNumbers:
                for (int i = 0; i < 3; ++i) args.numbers[static_cast<std::size_t>(i)] = luaL_checknumber(L, i + 1);
                break;
        }
        Self(L).functions_.Call(index, args);
        return 0;
    }
};

namespace {

// An empty table whose reads and writes go to the given C functions, with `upvalues`
// values (below the top of the stack, after the bindings pointer) as their upvalues.
void PushView(lua_State* L, void* self, lua_CFunction get, lua_CFunction set, int upvalues) {
    // With two upvalues at 5 and 6, first is 5 and the view is built at 7. The rotation at the end
    // moves it to 5 and settop drops the rest, so the view takes the place of its upvalues. With
    // none, first is the slot of the view itself.
    const int first = lua_gettop(L) - upvalues + 1;
    // This table must stay empty: Lua uses __index and __newindex only for keys a table does not
    // hold.
    lua_newtable(L);
    lua_createtable(L, 0, 3);
    lua_pushlightuserdata(L, self);
    for (int i = 0; i < upvalues; ++i) lua_pushvalue(L, first + i);
    lua_pushcclosure(L, get, upvalues + 1);
    lua_setfield(L, -2, "__index");
    lua_pushlightuserdata(L, self);
    for (int i = 0; i < upvalues; ++i) lua_pushvalue(L, first + i);
    lua_pushcclosure(L, set, upvalues + 1);
    lua_setfield(L, -2, "__newindex");
    // With this field set, getmetatable gives scripts false and setmetatable raises an error, so
    // they cannot swap the handlers.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_rotate(L, first, 1);
    lua_settop(L, first);
}

int RefuseReplace(lua_State* L) { return luaL_error(L, "actors, items and quests cannot be replaced"); }

}  // namespace

// Views are made for the records and quests present now, so state_ and quests_ must be filled
// first; ones added later would be unknown to scripts. Their values may change freely, as the
// views hold only names.
void DialogueLuaBindings::Install(LuaSandbox& sandbox) {
    lua_State* L = sandbox.State();

    PushView(L, this, &Access::VariableGet, &Access::VariableSet, 0);
    sandbox.SetGlobal("Variable");

    for (const bool item : {false, true}) {
        lua_newtable(L);  // views by name
        for (const DialogueState::Record& r : item ? state_.Items() : state_.Actors()) {
            lua_pushlstring(L, r.name.data(), r.name.size());
            lua_pushboolean(L, item);
            PushView(L, this, &Access::FieldGet, &Access::FieldSet, 2);
            // PushView has replaced the name and the flag by the view, so the name is pushed again
            // and put below it as the key for rawset.
            lua_pushlstring(L, r.name.data(), r.name.size());
            lua_insert(L, -2);
            lua_rawset(L, -3);
        }
        lua_pushboolean(L, item);
        PushView(L, this, &Access::RecordLookup, &RefuseReplace, 2);
        sandbox.SetGlobal(item ? "Item" : "Actor");
    }

    lua_newtable(L);  // quest views by title
    for (const QuestJournal::Quest& q : quests_.Quests()) {
        lua_pushlstring(L, q.title.data(), q.title.size());
        // The title is pushed twice: the entries view uses up the upper copy and takes its place,
        // and the quest view then uses up the lower copy together with that entries view.
        lua_pushlstring(L, q.title.data(), q.title.size());
        PushView(L, this, &Access::EntryGet, &Access::EntrySet, 1);  // the entries, by title
        PushView(L, this, &Access::QuestGet, &Access::QuestSet, 2);  // title and entries view
        lua_pushlstring(L, q.title.data(), q.title.size());
        lua_insert(L, -2);
        lua_rawset(L, -3);
    }
    PushView(L, this, &Access::QuestLookup, &RefuseReplace, 1);
    sandbox.SetGlobal("Quest");

    const auto declared = ScriptFunctions::Declared();
    for (std::size_t i = 0; i < declared.size(); ++i) {
        lua_pushlightuserdata(L, this);
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_pushcclosure(L, &Access::CallFunction, 2);
        sandbox.SetGlobal(declared[i].name.data());  // declared from literals, so terminated
    }
}

}  // namespace cid
