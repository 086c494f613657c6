// The scene-size series: the playground's scenery copied 1, 10, 100 and 1000 times
// (the files bench/make_scene_series.py writes at build time), with the avatar walking
// a square in the first copy. The frame, and the load: reading the content folder and
// the series' files, then building the scene; and the teardown of the built world.
//
// Target: the frame grows at most 12 times per 10 times the content.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "SceneBench.h"

namespace cid::bench {
namespace {

const std::filesystem::path kSeries = CID_SCENE_SERIES_DIR;

std::string SceneName(std::int64_t copies) { return "Playground x" + std::to_string(copies); }

// The game's content and the series' block and scene of `copies`; false on any problem.
bool LoadSeries(ContentLibrary& library, std::int64_t copies) {
    bool clean = library.LoadDirectory(kContent).empty();
    clean = library.LoadFile(kSeries / "templates" / "PlaygroundBlock.yaml").empty() && clean;
    clean = library.LoadFile(kSeries / "scenes" / ("PlaygroundX" + std::to_string(copies) + ".yaml")).empty() && clean;
    library.SetBuildList({SceneName(copies)});
    return clean;
}

void BM_SceneSeriesFrame(benchmark::State& state) {
    const std::int64_t copies = state.range(0);
    SceneBench(BuildListScene(SceneName(copies)), {kUpRightDownLeft, 60, 1},
               [copies](ContentLibrary& library) { return LoadSeries(library, copies); })
        .Run(state);
}
BENCHMARK(BM_SceneSeriesFrame)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SceneSeriesLoad(benchmark::State& state) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    for (auto _ : state) {
        ContentLibrary library;
        if (!LoadSeries(library, state.range(0))) {
            state.SkipWithError("the series files have problems");
            return;
        }
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!world.Get<SceneManager>().LoadSceneImmediate(SceneName(state.range(0))))
            state.SkipWithError("the series scene did not load");
    }
}
BENCHMARK(BM_SceneSeriesLoad)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Taking the built scene's world down, after one frame; the load is not timed.
void BM_SceneSeriesTeardown(benchmark::State& state) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    if (!LoadSeries(library, state.range(0))) {
        state.SkipWithError("the series files have problems");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        AddStandardModules(*world);
        library.RegisterScenes(*world);
        if (!world->Get<SceneManager>().LoadSceneImmediate(SceneName(state.range(0)))) {
            state.SkipWithError("the series scene did not load");
            return;
        }
        world->Step(1.0 / 60);
        state.ResumeTiming();
        world.reset();
    }
}
BENCHMARK(BM_SceneSeriesTeardown)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid::bench
