#pragma once
// The Lua state that runs dialogue conditions and scripts. Only the libraries content
// needs are there, chunks are text only and compiled once, every run has a budget of
// steps (instructions, and the work of the pattern functions) and of time, the state has
// a memory cap, and conditions run read-only.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dialogue/ThreadCpuClock.h"

struct lua_State;
struct lua_Debug;

namespace cid {

struct LuaLimits {
    std::size_t memoryBytes = 16u << 20;
    // Virtual-machine instructions (and pattern-matching steps) per condition or
    // script; about a millisecond.
    std::uint64_t instructions = 500'000;
    // Running time per condition or script (ThreadCpuClock), for work the steps do not
    // count (library functions running in C); looked at every eight thousand
    // instructions and every eighth call.
    std::chrono::milliseconds time{10};
};

enum class ChunkKind { Condition, Script };

class LuaSandbox {
public:
    explicit LuaSandbox(LuaLimits limits = {});
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // A condition is an expression; an empty one holds. Any error is logged with `where`
    // and makes it false.
    bool EvaluateCondition(std::string_view expression, std::string_view where);
    // False when the script failed (logged with `where`); an empty script succeeds.
    bool RunScript(std::string_view code, std::string_view where);

    // True while a condition runs: the bindings refuse every write then.
    bool ReadOnly() const { return readOnly_; }

    // Whether the last condition or script was stopped for running over its budget.
    bool StoppedOverBudget() const { return stoppedOverBudget_; }
    // Failures are not logged; for trying chunks out, as validation does.
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    // Pops the value on top of the stack into the globals that content sees.
    void SetGlobal(const char* name);
    lua_State* State() const { return lua_; }
    static LuaSandbox& From(lua_State* lua);

    std::size_t MemoryUsed() const { return memoryUsed_; }
    const LuaLimits& Limits() const { return limits_; }

    using Clock = ThreadCpuClock;
    // What is left of the running chunk's budget, for library functions working in C.
    std::uint64_t StepsLeft() const { return used_ < stepLimit_ ? stepLimit_ - used_ : 0; }
    // The running chunk's deadline, set from the first reading of the clock (reading it
    // costs more than a short chunk takes to run, so most never do).
    Clock::time_point Deadline();
    void Spend(std::uint64_t steps) { used_ += steps; }
    // Stops the running chunk with the message of the budget it ran out of.
    [[noreturn]] static void RaiseOverBudget(lua_State* lua);

    // The compiler's message for a chunk that does not compile; checks text only, runs nothing.
    static std::optional<std::string> CompileError(std::string_view code, ChunkKind kind);
    // Globals the sandbox itself offers (base functions and libraries).
    static bool IsBuiltinGlobal(std::string_view name);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

    static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
    static void BudgetHook(lua_State* lua, lua_Debug* debug);
    void OpenLibraries();
    // The registry reference of the compiled chunk, or a negative value when it does not compile.
    int Chunk(std::string_view code, ChunkKind kind, std::string_view where);
    bool Run(int chunk, ChunkKind kind, std::string_view where);

    LuaLimits limits_;
    std::size_t memoryUsed_ = 0;
    lua_State* lua_ = nullptr;
    int globals_ = 0;      // registry reference: the table behind the environment
    int environment_ = 0;  // registry reference: the read-only view chunks get as _ENV
    Cache conditions_;
    Cache scripts_;
    bool readOnly_ = false;
    bool quiet_ = false;
    bool stoppedOverBudget_ = false;
    std::uint64_t used_ = 0;  // steps spent since the state was made
    std::uint32_t calls_ = 0;
    // Where the running chunk must stop; no limit between runs (compiling).
    std::uint64_t stepLimit_ = std::numeric_limits<std::uint64_t>::max();
    Clock::time_point deadline_ = Clock::time_point::max();
    bool timing_ = false;  // a chunk runs and its deadline is still to be set
};

}  // namespace cid
