// How long the sandbox takes to stop each of the slow chunks that once held the game for
// over a minute (docs/reliability.md), and what the budget hook costs a normal script.
// Rerun: build/release/bench/cidadela_bench --benchmark_filter=LuaBudget
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// A label for the report and the Lua code to be stopped. The code must be an expression, because
// it is placed inside a condition; that is why the loops are wrapped in functions called on the
// spot.
struct SlowCase {
    const char* name;
    const char* code;
};

constexpr std::array<SlowCase, 6> kSlow{{
    {"rep_of_empty_text", "string.rep('', math.maxinteger)"},
    {"backtracking_find", "string.find(('a'):rep(2000), ('.-'):rep(3) .. 'b')"},
    {"backtracking_gsub", "string.gsub(('a'):rep(2000), ('.-'):rep(3) .. 'b', '')"},
    {"plain_find_worst_case", "string.find(('a'):rep(1e6), ('a'):rep(1e3) .. 'b', 1, true)"},
    {"loop_of_upper", "(function() local s = ('a'):rep(1e6) for i = 1, 1e9 do s:upper() end end)()"},
    {"loop_of_find", "(function() local s = ('a'):rep(2e4) for i = 1, 1e9 do s:find('a-b') end end)()"},
}};

// A database with the single variable that the normal script writes, so loading game content plays
// no part.
std::shared_ptr<const DialogueDatabase> Empty() {
    std::vector<ContentProblem> problems;
    return std::make_shared<const DialogueDatabase>(*DialogueDatabase::LoadString("variables: { Pontos: 0 }\n",
                                                                                  "bench.yaml", problems));
}

void LuaBudgetStopsASlowChunk(benchmark::State& state) {
    const SlowCase& c = kSlow[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.name);
    DialogueSystem system{Empty()};
    Log::SetEcho(false);
    // If the code returns nil, as a find without a match does, "or true" still makes the condition
    // true. An error raised inside the code ends the whole expression before that part is reached.
    const std::string condition = std::string(c.code) + " or true";
    for (auto _ : state) benchmark::DoNotOptimize(system.Lua().EvaluateCondition(condition, "bench"));
    // Drops the log entries gathered over the iterations.
    Log::Clear();
}
// The argument is an index into kSlow, here 0 to 5, so the range follows the array's size. The
// fixed 20 iterations bound the run, since each one may last until the budget ends it.
BENCHMARK(LuaBudgetStopsASlowChunk)->DenseRange(0, kSlow.size() - 1)->Unit(benchmark::kMillisecond)->Iterations(20);

void LuaBudgetNormalScript(benchmark::State& state) {
    DialogueSystem system{Empty()};
    // A short loop that finishes by itself, storing 1 + 2 + ... + 100 = 5050 in "Pontos" each
    // time, so the work is the same on every iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            system.Lua().RunScript("local n = 0 for i = 1, 100 do n = n + i end Variable['Pontos'] = n", "bench"));
}
BENCHMARK(LuaBudgetNormalScript);

}  // namespace
}  // namespace cid
