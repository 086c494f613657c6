#include "platform/dialogue/LuaSandbox.h"

#include <array>
#include <cstdlib>

#include <lua.hpp>

#include "platform/log/Log.h"

namespace cid {
namespace {

// The hook runs every kTick instructions; the budget is counted in ticks.
constexpr int kTick = 1000;

constexpr std::array<const char*, 10> kBaseFunctions{
    "assert", "error", "ipairs", "next", "pairs", "select", "tonumber", "tostring", "type", "_VERSION",
};

constexpr std::array<std::pair<const char*, lua_CFunction>, 4> kLibraries{{
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_UTF8LIBNAME, luaopen_utf8},
}};

int RefuseWrite(lua_State* lua) {
    const char* key = lua_type(lua, 2) == LUA_TSTRING ? lua_tostring(lua, 2) : luaL_typename(lua, 2);
    return luaL_error(lua, "assignment to '%s' is not allowed: it is not a dialogue variable or field", key);
}

// Leaves on the stack an empty table that reads through to the table at `target` and
// refuses every write, so library tables and the globals cannot be changed by content.
void PushReadOnlyView(lua_State* lua, int target) {
    target = lua_absindex(lua, target);
    lua_newtable(lua);
    lua_createtable(lua, 0, 3);
    lua_pushvalue(lua, target);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, RefuseWrite);
    lua_setfield(lua, -2, "__newindex");
    lua_pushboolean(lua, 0);
    lua_setfield(lua, -2, "__metatable");
    lua_setmetatable(lua, -2);
}

struct CompileJob {
    std::string_view code;
    ChunkKind kind;
    int environment;
    int reference;
};

// Compiling allocates, so it runs protected: running out of memory is an error, not a panic.
int CompileProtected(lua_State* lua) {
    auto* job = static_cast<CompileJob*>(lua_touserdata(lua, 1));
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    if (job->kind == ChunkKind::Condition) luaL_addstring(&buffer, "return ");
    luaL_addlstring(&buffer, job->code.data(), job->code.size());
    luaL_pushresult(&buffer);
    std::size_t size = 0;
    const char* text = lua_tolstring(lua, -1, &size);
    if (luaL_loadbufferx(lua, text, size, job->kind == ChunkKind::Condition ? "=condition" : "=script", "t") != LUA_OK)
        return lua_error(lua);
    if (job->environment != LUA_NOREF) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, job->environment);
        lua_setupvalue(lua, -2, 1);
    }
    job->reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    return 0;
}

std::string ErrorText(lua_State* lua) {
    const char* message = lua_tostring(lua, -1);
    return message ? message : "(error object is not a text)";
}

}  // namespace

void* LuaSandbox::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* sandbox = static_cast<LuaSandbox*>(self);
    const std::size_t old = block ? oldSize : 0;  // without a block, oldSize names a type
    if (newSize == 0) {
        std::free(block);
        sandbox->m_memoryUsed -= old;
        return nullptr;
    }
    if (newSize > old && sandbox->m_memoryUsed + (newSize - old) > sandbox->m_limits.memoryBytes) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) sandbox->m_memoryUsed = sandbox->m_memoryUsed - old + newSize;
    return grown;
}

void LuaSandbox::CountHook(lua_State* lua, lua_Debug*) {
    LuaSandbox& sandbox = From(lua);
    if (++sandbox.m_ticks > sandbox.m_deadline) luaL_error(lua, "instruction budget exceeded");
}

LuaSandbox::LuaSandbox(LuaLimits limits) : m_limits(limits) {
    m_lua = lua_newstate(&LuaSandbox::Allocate, this);
    if (!m_lua) {
        Log::Error("Dialogue: cannot create the Lua state");
        std::abort();
    }
    *static_cast<LuaSandbox**>(lua_getextraspace(m_lua)) = this;
    OpenLibraries();
    lua_sethook(m_lua, &LuaSandbox::CountHook, LUA_MASKCOUNT, kTick);
}

LuaSandbox::~LuaSandbox() { lua_close(m_lua); }

LuaSandbox& LuaSandbox::From(lua_State* lua) { return **static_cast<LuaSandbox**>(lua_getextraspace(lua)); }

void LuaSandbox::OpenLibraries() {
    lua_State* L = m_lua;
    lua_newtable(L);  // what content sees as globals
    const int globals = lua_gettop(L);

    luaL_requiref(L, LUA_GNAME, luaopen_base, 0);
    for (const char* name : kBaseFunctions) {
        lua_getfield(L, -1, name);
        lua_setfield(L, globals, name);
    }
    lua_pop(L, 1);

    for (const auto& [name, open] : kLibraries) {
        luaL_requiref(L, name, open, 0);
        if (name == std::string_view(LUA_STRLIBNAME)) {
            // Binary chunks are refused, so their writer has no use.
            lua_pushnil(L);
            lua_setfield(L, -2, "dump");
        }
        PushReadOnlyView(L, -1);
        lua_setfield(L, globals, name);
        lua_pop(L, 1);
    }
    // The string methods ("x"):upper() reach the library through the strings' metatable.
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 2);

    PushReadOnlyView(L, globals);
    m_environment = luaL_ref(L, LUA_REGISTRYINDEX);
    m_globals = luaL_ref(L, LUA_REGISTRYINDEX);
}

void LuaSandbox::SetGlobal(const char* name) {
    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, m_globals);
    lua_insert(m_lua, -2);
    lua_setfield(m_lua, -2, name);
    lua_pop(m_lua, 1);
}

bool LuaSandbox::IsBuiltinGlobal(std::string_view name) {
    for (const char* n : kBaseFunctions)
        if (name == n) return true;
    for (const auto& library : kLibraries)
        if (name == library.first) return true;
    return false;
}

int LuaSandbox::Chunk(std::string_view code, ChunkKind kind, std::string_view where) {
    Cache& cache = kind == ChunkKind::Condition ? m_conditions : m_scripts;
    if (auto it = cache.find(code); it != cache.end()) return it->second;

    CompileJob job{code, kind, m_environment, LUA_NOREF};
    lua_pushcfunction(m_lua, CompileProtected);
    lua_pushlightuserdata(m_lua, &job);
    if (lua_pcall(m_lua, 1, 0, 0) != LUA_OK) {
        Log::Errorf("Dialogue: {} at {} does not compile: {}", kind == ChunkKind::Condition ? "condition" : "script",
                    where, ErrorText(m_lua));
        lua_pop(m_lua, 1);
        lua_gc(m_lua, LUA_GCCOLLECT);
    }
    // A chunk that does not compile is remembered too, so it is reported once.
    cache.emplace(std::string(code), job.reference);
    return job.reference;
}

bool LuaSandbox::Run(int chunk, ChunkKind kind, std::string_view where) {
    const int top = lua_gettop(m_lua);
    // Saved and restored, since a script function may evaluate a condition of its own.
    const bool wasReadOnly = m_readOnly;
    const std::uint64_t outerDeadline = m_deadline;
    m_readOnly = wasReadOnly || kind == ChunkKind::Condition;
    m_deadline = m_ticks + (m_limits.instructions + kTick - 1) / kTick;

    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, chunk);
    const int status = lua_pcall(m_lua, 0, kind == ChunkKind::Condition ? 1 : 0, 0);
    bool result = status == LUA_OK;
    if (result && kind == ChunkKind::Condition) result = lua_toboolean(m_lua, -1) != 0;
    if (status != LUA_OK) {
        Log::Errorf("Dialogue: {} at {} failed: {}", kind == ChunkKind::Condition ? "condition" : "script", where,
                    ErrorText(m_lua));
    }
    lua_settop(m_lua, top);
    // A failed chunk may leave much garbage (a runaway string or table): free it now.
    if (status != LUA_OK) lua_gc(m_lua, LUA_GCCOLLECT);

    m_readOnly = wasReadOnly;
    m_deadline = outerDeadline;
    return result;
}

bool LuaSandbox::EvaluateCondition(std::string_view expression, std::string_view where) {
    if (expression.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    const int chunk = Chunk(expression, ChunkKind::Condition, where);
    return chunk >= 0 && Run(chunk, ChunkKind::Condition, where);
}

bool LuaSandbox::RunScript(std::string_view code, std::string_view where) {
    if (code.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    const int chunk = Chunk(code, ChunkKind::Script, where);
    return chunk >= 0 && Run(chunk, ChunkKind::Script, where);
}

std::optional<std::string> LuaSandbox::CompileError(std::string_view code, ChunkKind kind) {
    lua_State* L = luaL_newstate();
    if (!L) return "cannot create a Lua state";
    CompileJob job{code, kind, LUA_NOREF, LUA_NOREF};
    lua_pushcfunction(L, CompileProtected);
    lua_pushlightuserdata(L, &job);
    std::optional<std::string> error;
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) error = ErrorText(L);
    lua_close(L);
    return error;
}

}  // namespace cid
