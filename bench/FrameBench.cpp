// Frame loop overhead: the cost per behaviour of visiting frame hooks, the cost of
// behaviours without hooks, and heap allocations per frame in steady state.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Routine.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"

namespace cid {
namespace {

class EmptyUpdate : public Behaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class NoHooks : public Behaviour {};

// Follows an object found by tag, looked up again before each frame hook while empty.
class Follower : public Behaviour {
public:
    Handle<GameObject> target;
    void Update() override { benchmark::DoNotOptimize(target.get()); }
    static void DeclareFields(FieldSet<Follower>& f) {
        f.Find("target", &Follower::target, ByTag("Target"), LookupWhen::WhileEmpty);
    }
};

// Calls the same hook body directly, to subtract the hooks' own cost.
void BM_DirectCalls(benchmark::State& state) {
    World world;
    std::vector<EmptyUpdate*> list;
    for (int i = 0; i < state.range(0); ++i) list.push_back(&world.CreateObject("B").AddComponent<EmptyUpdate>());
    for (auto _ : state)
        for (EmptyUpdate* b : list) b->Update();
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_DirectCalls)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    World world;
    world.time().fixedDeltaTime = 1e9f;  // frame hooks only
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("B").AddComponent<EmptyUpdate>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The frame cost of a collaborator kept up while empty once it is found: a check of the
// handle before each frame hook. Arg 1: the target is missing, so every frame looks it
// up again by tag (an indexed lookup).
void BM_FrameWithCollaboratorsKeptUp(benchmark::State& state) {
    World world;
    world.time().fixedDeltaTime = 1e9f;
    if (state.range(1) == 0) world.CreateObject("T").SetTag("Target");
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("B").AddComponent<Follower>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithCollaboratorsKeptUp)
    ->ArgNames({"behaviours", "missing"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_FrameWithHooklessBehaviours(benchmark::State& state) {
    World world;
    world.time().fixedDeltaTime = 1e9f;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("B").AddComponent<NoHooks>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_FrameWithHooklessBehaviours)->Arg(0)->Arg(30000)->Unit(benchmark::kMicrosecond);

class Waiter : public Behaviour {
public:
    std::vector<GameObject*> found;
    void Start() override { StartCoroutine(Wait()); }
    void Update() override {
        found.clear();
        world().FindGameObjectsWithTag("NPC", found);
        benchmark::DoNotOptimize(world().FindWithTag("NPC"));
        benchmark::DoNotOptimize(world().Find("Waiter"));
    }
    Routine Wait() {
        for (;;) {
            co_await WaitForSeconds(1000);
        }
    }
};

class Ticker : public Behaviour {
public:
    void Start() override { StartCoroutine(Tick()); }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
};

// A waiting routine, a routine resumed every frame, physics steps and lookups by
// tag and name: none of it may allocate once running.
void BM_SteadyStateAllocations(benchmark::State& state) {
    World world;
    for (int i = 0; i < 50; ++i) world.CreateObject("Npc").SetTag("NPC");
    world.CreateObject("Waiter").AddComponent<Waiter>().found.reserve(64);
    world.CreateObject("Ticker").AddComponent<Ticker>();
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    const std::size_t before = bench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    const std::size_t allocations = bench::AllocationCount() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_SteadyStateAllocations);

}  // namespace
}  // namespace cid
