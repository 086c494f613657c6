/*
 * Runs conditions and scripts in one Lua state with limits on memory, steps and time. A text goes
 * through Chunk, which compiles it once per kind and caches its registry reference, and then
 * through Run, which sets the budget, calls it protected and puts the outer run's settings back.
 * Meanwhile Allocate enforces the memory cap and BudgetHook the steps and the deadline. Content
 * sees only a read-only view of a table of chosen names, which SetGlobal can extend from C++.
 */
#include "platform/dialogue/LuaSandbox.h"

#include <array>
#include <cstdlib>

#include <lua.hpp>

#include "platform/dialogue/LuaBoundedLibrary.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// The hook runs every kTick instructions, and at every call. Reading the thread's clock
// costs about half a microsecond, so it is read once in kTicksPerClockReading ticks (some
// 20 µs of Lua) and once in kCallsPerClockReading calls, which bounds what work in C
// (each call of which is bounded) can add past the deadline.
constexpr int kTick = 1000;
// Counted in steps, a reading falls due when used_ / kTick is a multiple of 8, for instance at
// 8000 and 16000.
constexpr std::uint64_t kTicksPerClockReading = 8;
constexpr std::uint32_t kCallsPerClockReading = 8;

// Names not listed here are not reachable as globals. Among those left out are pcall, with which
// content could catch the budget error, and rawset, which would bypass __newindex.
constexpr std::array<const char*, 10> kBaseFunctions{
    "assert", "error", "ipairs", "next", "pairs", "select", "tonumber", "tostring", "type", "_VERSION",
};

// The order matters: OpenLibraries derives the stack indices of string, table and math from it.
constexpr std::array<std::pair<const char*, lua_CFunction>, 4> kLibraries{{
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_UTF8LIBNAME, luaopen_utf8},
}};

// Lua calls __newindex with the table, the key and the value, so the key is at index 2. A key that
// is not a string is reported by its type: assigning to t[1] names 'number'.
int RefuseWrite(lua_State* lua) {
    const char* key = lua_type(lua, 2) == LUA_TSTRING ? lua_tostring(lua, 2) : luaL_typename(lua, 2);
    return luaL_error(lua, "assignment to '%s' is not allowed: it is not a dialogue variable or field", key);
}

// Leaves on the stack an empty table that reads through to the table at `target` and
// refuses every write, so library tables and the globals cannot be changed by content.
void PushReadOnlyView(lua_State* lua, int target) {
    // Made absolute first, since the pushes below would shift a relative index.
    target = lua_absindex(lua, target);
    lua_newtable(lua);
    lua_createtable(lua, 0, 3);
    lua_pushvalue(lua, target);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, RefuseWrite);
    lua_setfield(lua, -2, "__newindex");
    // With __metatable set, Lua's getmetatable returns this false instead of the metatable, and
    // setmetatable refuses to replace it.
    lua_pushboolean(lua, 0);
    lua_setfield(lua, -2, "__metatable");
    lua_setmetatable(lua, -2);
}

// Passed by pointer into the protected call. An environment of LUA_NOREF leaves the chunk's own
// _ENV in place; `reference` is written only on success.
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
    // Turns an expression into a chunk with a result: "x > 1" is compiled as "return x > 1".
    if (job->kind == ChunkKind::Condition) luaL_addstring(&buffer, "return ");
    luaL_addlstring(&buffer, job->code.data(), job->code.size());
    luaL_pushresult(&buffer);
    std::size_t size = 0;
    const char* text = lua_tolstring(lua, -1, &size);
    // The mode "t" accepts source text only, and '=' makes Lua show the chunk name as it stands in
    // messages.
    if (luaL_loadbufferx(lua, text, size, job->kind == ChunkKind::Condition ? "=condition" : "=script", "t") != LUA_OK)
        return lua_error(lua);
    if (job->environment != LUA_NOREF) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, job->environment);
        // The first upvalue of a freshly loaded chunk is _ENV, so each global name in it is looked
        // up in the view.
        lua_setupvalue(lua, -2, 1);
    }
    job->reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    return 0;
}

// Copies the message, so the caller may pop it or close the state afterwards.
std::string ErrorText(lua_State* lua) {
    const char* message = lua_tostring(lua, -1);
    return message ? message : "(error object is not a text)";
}

}  // namespace

// Lua's allocator: a null return for a growing block becomes a memory error in Lua.
void* LuaSandbox::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* sandbox = static_cast<LuaSandbox*>(self);
    const std::size_t old = block ? oldSize : 0;  // without a block, oldSize names a type
    if (newSize == 0) {
        std::free(block);
        sandbox->memoryUsed_ -= old;
        return nullptr;
    }
    // Only growth is checked against the cap; testing newSize > old first also keeps the unsigned
    // subtraction from wrapping.
    if (newSize > old && sandbox->memoryUsed_ + (newSize - old) > sandbox->limits_.memoryBytes) return nullptr;
    void* grown = std::realloc(block, newSize);
    // The count changes only when realloc succeeds, since on failure the old block is still there.
    if (grown) sandbox->memoryUsed_ = sandbox->memoryUsed_ - old + newSize;
    return grown;
}

void LuaSandbox::BudgetHook(lua_State* lua, lua_Debug* debug) {
    LuaSandbox& sandbox = From(lua);
    bool readClock = false;
    if (debug->event == LUA_HOOKCOUNT) {
        sandbox.used_ += kTick;
        readClock = sandbox.used_ / kTick % kTicksPerClockReading == 0;
    } else {
        readClock = ++sandbox.calls_ % kCallsPerClockReading == 0;
    }
    // The clock is read only when a reading is due, and the step limit is tested every time. The
    // first reading also fixes the deadline, so it cannot be past it.
    if (sandbox.used_ > sandbox.stepLimit_ || (readClock && Clock::now() > sandbox.Deadline())) RaiseOverBudget(lua);
}

LuaSandbox::Clock::time_point LuaSandbox::Deadline() {
    // The time allowance starts at the first reading rather than at the start of the run, and
    // timing_ makes this happen once per run.
    if (timing_) {
        deadline_ = Clock::now() + limits_.time;
        timing_ = false;
    }
    return deadline_;
}

// The flag is set before the error, because luaL_error leaves this function without returning.
void LuaSandbox::RaiseOverBudget(lua_State* lua) {
    LuaSandbox& sandbox = From(lua);
    sandbox.stoppedOverBudget_ = true;
    // Uses deadline_ directly so as not to start the timing here. If no reading was made it is
    // still the maximum, and the instruction message is chosen.
    if (Clock::now() > sandbox.deadline_)
        luaL_error(lua, "time limit exceeded: stopped after %d ms", static_cast<int>(sandbox.limits_.time.count()));
    luaL_error(lua, "instruction budget exceeded: stopped after %d steps",
               static_cast<int>(sandbox.limits_.instructions));
    std::abort();  // luaL_error does not return
}

LuaSandbox::LuaSandbox(LuaLimits limits) : limits_(limits) {
    // Lua allocates through this object from here on, which works because limits_ and memoryUsed_
    // are already initialised. The hook is set last, so opening the libraries is not counted.
    lua_ = lua_newstate(&LuaSandbox::Allocate, this);
    if (!lua_) {
        Log::Error("Dialogue: cannot create the Lua state");
        std::abort();
    }
    *static_cast<LuaSandbox**>(lua_getextraspace(lua_)) = this;
    OpenLibraries();
    lua_sethook(lua_, &LuaSandbox::BudgetHook, LUA_MASKCOUNT | LUA_MASKCALL, kTick);
}

// Closing frees through Allocate, so it must happen while the members still exist.
LuaSandbox::~LuaSandbox() { lua_close(lua_); }

LuaSandbox& LuaSandbox::From(lua_State* lua) { return **static_cast<LuaSandbox**>(lua_getextraspace(lua)); }

void LuaSandbox::OpenLibraries() {
    lua_State* L = lua_;
    lua_newtable(L);  // what content sees as globals
    const int globals = lua_gettop(L);

    // The 0 keeps the module out of Lua's own globals, and a copy of it is left on the stack to
    // pick names from.
    luaL_requiref(L, LUA_GNAME, luaopen_base, 0);
    for (const char* name : kBaseFunctions) {
        lua_getfield(L, -1, name);
        lua_setfield(L, globals, name);
    }
    lua_pop(L, 1);

    for (const auto& [name, open] : kLibraries) luaL_requiref(L, name, open, 0);
    // Index of the string library. With the globals table at 1 and four libraries above it the top
    // is 5, so 5 - 4 + 1 = 2.
    const int libraries = lua_gettop(L) - static_cast<int>(kLibraries.size()) + 1;
    // Binary chunks are refused, so their writer has no use.
    lua_pushnil(L);
    lua_setfield(L, libraries, "dump");
    // Works on the library tables themselves, before the views are made, because string methods
    // look there and not in the view.
    LuaBoundedLibrary::Install(L, libraries, libraries + 1, libraries + 2);
    for (std::size_t i = 0; i < kLibraries.size(); ++i) {
        PushReadOnlyView(L, libraries + static_cast<int>(i));
        lua_setfield(L, globals, kLibraries[i].first);
    }
    lua_settop(L, globals);
    // The string methods ("x"):upper() reach the library through the strings' metatable.
    lua_pushliteral(L, "");
    // All strings share one metatable, so protecting it through any string covers them all.
    lua_getmetatable(L, -1);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 2);

    PushReadOnlyView(L, globals);
    // luaL_ref pops what it stores: first the view on top, then the globals table under it.
    environment_ = luaL_ref(L, LUA_REGISTRYINDEX);
    globals_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

void LuaSandbox::SetGlobal(const char* name) {
    lua_rawgeti(lua_, LUA_REGISTRYINDEX, globals_);
    // Puts the table below the value, as lua_setfield expects. Writing to the table behind the
    // view avoids its __newindex, and chunks already compiled see the new value.
    lua_insert(lua_, -2);
    lua_setfield(lua_, -2, name);
    lua_pop(lua_, 1);
}

bool LuaSandbox::IsBuiltinGlobal(std::string_view name) {
    for (const char* n : kBaseFunctions)
        if (name == n) return true;
    for (const auto& library : kLibraries)
        if (name == library.first) return true;
    return false;
}

int LuaSandbox::Chunk(std::string_view code, ChunkKind kind, std::string_view where) {
    // One cache per kind, since the same text compiles differently as a condition and as a script.
    Cache& cache = kind == ChunkKind::Condition ? conditions_ : scripts_;
    if (auto it = cache.find(code); it != cache.end()) return it->second;

    // The reference starts as LUA_NOREF, which is negative, and stays so on failure; callers take
    // a negative value as not compiled.
    CompileJob job{code, kind, environment_, LUA_NOREF};
    lua_pushcfunction(lua_, CompileProtected);
    lua_pushlightuserdata(lua_, &job);
    if (lua_pcall(lua_, 1, 0, 0) != LUA_OK) {
        if (!quiet_)
            Log::Errorf("Dialogue: {} at {} does not compile: {}",
                        kind == ChunkKind::Condition ? "condition" : "script", where, ErrorText(lua_));
        lua_pop(lua_, 1);
        lua_gc(lua_, LUA_GCCOLLECT);
    }
    // A chunk that does not compile is remembered too, so it is reported once.
    cache.emplace(std::string(code), job.reference);
    return job.reference;
}

bool LuaSandbox::Run(int chunk, ChunkKind kind, std::string_view where) {
    const int top = lua_gettop(lua_);
    // Saved and restored, since a script function may evaluate a condition of its own.
    const bool wasReadOnly = readOnly_;
    const std::uint64_t outerStepLimit = stepLimit_;
    const Clock::time_point outerDeadline = deadline_;
    const bool outerTiming = timing_;
    // A script started while a condition runs stays read-only too.
    readOnly_ = wasReadOnly || kind == ChunkKind::Condition;
    // used_ is never reset, so the limit is relative: with 3,000,000 steps spent and a budget of
    // 500,000 it is 3,500,000. Steps of a nested run therefore count against the outer run as
    // well.
    stepLimit_ = used_ + limits_.instructions;
    deadline_ = Clock::time_point::max();
    timing_ = true;
    const std::uint32_t outerCalls = calls_;
    calls_ = 0;

    stoppedOverBudget_ = false;
    lua_rawgeti(lua_, LUA_REGISTRYINDEX, chunk);
    const int status = lua_pcall(lua_, 0, kind == ChunkKind::Condition ? 1 : 0, 0);
    bool result = status == LUA_OK;
    // Lua's truth applies: only nil and false fail, so a condition giving 0 holds.
    if (result && kind == ChunkKind::Condition) result = lua_toboolean(lua_, -1) != 0;
    if (status != LUA_OK && !quiet_) {
        Log::Errorf("Dialogue: {} at {} failed: {}", kind == ChunkKind::Condition ? "condition" : "script", where,
                    ErrorText(lua_));
    }
    // Drops the result or the error message, so it must come after both have been read.
    lua_settop(lua_, top);
    // A failed chunk may leave much garbage (a runaway string or table): free it now.
    if (status != LUA_OK) lua_gc(lua_, LUA_GCCOLLECT);

    readOnly_ = wasReadOnly;
    stepLimit_ = outerStepLimit;
    deadline_ = outerDeadline;
    timing_ = outerTiming;
    calls_ = outerCalls;
    return result;
}

bool LuaSandbox::EvaluateCondition(std::string_view expression, std::string_view where) {
    // Blank text must not reach the compiler: a bare "return" gives nil, which would make the
    // condition false.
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
    // A separate state, so a check leaves the sandbox's cache, memory count and registry
    // untouched. No libraries are opened, since the chunk is never run.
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
