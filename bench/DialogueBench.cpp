// Dialogue conditions, scripts and the save string on the game's database.
// Rerun: build-dlg/bench/cidadela_bench --benchmark_filter=Dialogue
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// Reads the database from disk afresh for each caller and aborts the process if it cannot be
// loaded, so the benchmarks need no error path. Problems that still leave a database are not
// reported.
std::shared_ptr<const DialogueDatabase> GameDatabase() {
    std::vector<ContentProblem> problems;
    // The build passes sources by absolute path, so the content sits beside this file's folder.
    const auto path = std::filesystem::path(CID_CONTENT_DIR) / "dialogue" / "database.yaml";
    auto db = DialogueDatabase::LoadFile(path, problems);
    if (!db) std::abort();
    return std::make_shared<const DialogueDatabase>(std::move(*db));
}

// Reports the C++ allocations per iteration; Lua's own memory is shown as its growth.
template <typename F>
void Measure(benchmark::State& state, DialogueSystem& system, F&& body) {
    // Runs before both readings are taken, so the cost of a first run stays out of the counters. A
    // body that changes state has therefore run once more than the iteration count.
    body();  // compile and warm up
    const std::size_t allocations = bench::AllocationCount();
    const std::size_t luaMemory = system.Lua().MemoryUsed();
    for (auto _ : state) body();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocations) /
                                                       static_cast<double>(state.iterations()));
    // Growth over the whole run, not per iteration. Both readings become doubles before the
    // subtraction because Lua's collector can shrink memory: 1000 after 1500 gives -500, where
    // unsigned values would wrap.
    state.counters["lua_growth_B"] = static_cast<double>(system.Lua().MemoryUsed()) - static_cast<double>(luaMemory);
}

void DialogueQuestConditionWithLua(benchmark::State& state) {
    DialogueSystem system{GameDatabase()};
    // Pairs a quest state requirement with a Lua expression. The trailing space in "Boas vindas "
    // is part of the key and must stay.
    QuestCondition condition{{{"Tapa-buracos Parte I: Resgate", QuestState::Unassigned}},
                             "Variable[\"Buracos\"] <= 2 and Quest[\"Boas vindas \"].Entry[1] == \"active\""};
    Measure(state, system, [&] { benchmark::DoNotOptimize(condition.Evaluate(system)); });
}
BENCHMARK(DialogueQuestConditionWithLua);

void DialogueSimpleCondition(benchmark::State& state) {
    DialogueSystem system{GameDatabase()};
    // The condition is passed as text on every iteration, so any lookup or compilation of it
    // counts towards the time.
    Measure(state, system,
            [&] { benchmark::DoNotOptimize(system.Lua().EvaluateCondition("Variable[\"Sucata\"] >= 15", "bench")); });
}
BENCHMARK(DialogueSimpleCondition);

void DialogueScript(benchmark::State& state) {
    DialogueSystem system{GameDatabase()};
    // The script writes to the same system each time, so "Sucata" keeps rising: 1000 iterations
    // and the warm-up add 1001. Lua needs no separator between the two assignments.
    Measure(state, system, [&] {
        system.Lua().RunScript(
            "Variable[\"Sucata\"] = Variable[\"Sucata\"] + 1 Quest[\"Reciclagem\"].Entry[1] = \"active\"", "bench");
    });
}
BENCHMARK(DialogueScript);

// How long a looping condition runs before its instruction budget ends it.
void DialogueEndOfALoopingCondition(benchmark::State& state) {
    // Measure is not used here, since its warm-up would add another full run to the budget's end.
    DialogueSystem system{GameDatabase()};
    Log::SetEcho(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(system.Lua().EvaluateCondition("(function() while true do end end)()", "bench"));
    // The echo setting is shared by the whole process, so it is turned back on for what runs next.
    Log::SetEcho(true);
}
BENCHMARK(DialogueEndOfALoopingCondition)->Unit(benchmark::kMillisecond);

void DialogueSaveStringWrite(benchmark::State& state) {
    DialogueSystem system{GameDatabase()};
    for (auto _ : state) benchmark::DoNotOptimize(system.SaveString());
    // Writes the string once more after the timed loop, only to report its size.
    state.counters["bytes"] = static_cast<double>(system.SaveString()->size());
}
BENCHMARK(DialogueSaveStringWrite)->Unit(benchmark::kMicrosecond);

void DialogueSaveStringApply(benchmark::State& state) {
    DialogueSystem system{GameDatabase()};
    // Taken once from the untouched system, so every iteration applies the same text and the
    // writing is not timed.
    const std::string saved = system.SaveString().value();
    for (auto _ : state) benchmark::DoNotOptimize(system.ApplySaveString(saved));
}
BENCHMARK(DialogueSaveStringApply)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
