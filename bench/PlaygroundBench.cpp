// The playground scene's frame with every behaviour of its content running: the avatar
// walking a square under the joystick (animator, footsteps, cameras following, the
// minimap's marks riding along), the status display, the zones and coins waiting,
// the interface laid out and the cameras' visibility. Also the frame with the avatar
// standing, and heap allocations per frame once the walk is under way; and the load:
// reading the content folder, and building the scene from what was read.
//
// Target: a walking frame under 0.2 ms.

#include <benchmark/benchmark.h>

#include "SceneBench.h"

namespace cid::bench {
namespace {

// A side of the walked square, in frames: 15 units at the walking speed.
constexpr SceneBench::Walk kWalk{kUpRightDownLeft, 60, 2};

void PlaygroundFrame(benchmark::State& state, bool walking) {
    SceneBench playground(BuildListScene("Playground"), kWalk);
    if (!playground.ready()) {
        state.SkipWithError("the Playground scene did not load with an avatar and a joystick");
        return;
    }
    const std::size_t before = AllocationCount();
    double walked = 0;
    for (auto _ : state) {
        const glm::vec3 from = playground.avatarPosition();
        playground.Frame(walking);
        walked += glm::distance(from, playground.avatarPosition());
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // About 0.25 units a frame at the walking speed: proof that the avatar walks.
    state.counters["units_per_frame"] = benchmark::Counter(walked, benchmark::Counter::kAvgIterations);
}

void BM_PlaygroundFrameWalking(benchmark::State& state) { PlaygroundFrame(state, true); }
BENCHMARK(BM_PlaygroundFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_PlaygroundFrameStanding(benchmark::State& state) { PlaygroundFrame(state, false); }
BENCHMARK(BM_PlaygroundFrameStanding)->Unit(benchmark::kMicrosecond);

void BM_ContentFolderLoad(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        ContentLibrary library;
        benchmark::DoNotOptimize(library.LoadDirectory(kContent));
    }
}
BENCHMARK(BM_ContentFolderLoad)->Unit(benchmark::kMillisecond);

void BM_PlaygroundSceneBuild(benchmark::State& state) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    ReadGameContent(library);
    for (auto _ : state) {
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!world.Get<SceneManager>().LoadSceneImmediate("Playground"))
            state.SkipWithError("the Playground scene did not load");
    }
}
BENCHMARK(BM_PlaygroundSceneBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid::bench
