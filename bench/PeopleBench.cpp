// A crowd of the game's people, each the person model with an animator: half walk on
// the spot at speeds from a stroll to a run (footsteps called at every landing), half
// stand in their idle gestures, all of them posed as if in view. The same crowd with the
// bodies' animation switched off shows what the posing itself costs per person.
//
// Target: well under 10 µs per animated person, and no allocation in a frame.

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "AllocationCounter.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPeople = 100;
const std::filesystem::path kContent = CID_CONTENT_DIR;

std::string Crowd(bool animated) {
    std::string yaml = "scene: Crowd\nobjects:\n";
    for (int i = 0; i < kPeople; ++i) {
        const bool walking = i % 2 == 0;
        yaml += fmt::format(R"(  - name: Pessoa {0}
    position: [{1}, 0, {2}]
    components:
      - type: Animator
        controller:
          parameters:
            - {{name: Speed_f, type: Float, defaultFloat: {3}}}
            - {{name: Run_b, type: Bool, defaultBool: {4}}}
            - {{name: Animation_int, type: Int, defaultInt: {5}}}
    children:
      - {{instance: Pessoa, set: {{LimbAnimator: {{enabled: {6}, seenThrough: ~}}}}}}
)",
                            i, (i % 10) * 3, (i / 10) * 3, walking ? 0.2 + 0.016 * (i % 50) : 0.0,
                            walking && i % 4 == 0 ? "true" : "false", i % 10, animated ? "true" : "false");
    }
    return yaml;
}

void PeopleFrame(benchmark::State& state, bool animated) {
    Log::SetEcho(false);
    ContentLibrary library;
    library.LoadDirectory(kContent);
    if (!library.LoadString(Crowd(animated), "Crowd.yaml").empty()) {
        state.SkipWithError("the crowd did not load");
        return;
    }
    library.SetBuildList({"Crowd"});
    auto world = std::make_unique<World>();
    AddStandardModules(*world);
    library.RegisterScenes(*world);
    if (!world->Get<SceneManager>().LoadSceneImmediate("Crowd")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) world->Step(kFrame);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) world->Step(kFrame);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["people"] = kPeople;
}

void BM_PeopleAnimated(benchmark::State& state) { PeopleFrame(state, true); }
void BM_PeopleStill(benchmark::State& state) { PeopleFrame(state, false); }
BENCHMARK(BM_PeopleAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeopleStill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
