// Reading content, apart from building worlds from it: the game's whole content
// folder, the scene-size series' largest scene on top of it, and the City from an
// empty process to its first frame (read, built, stepped once). Each parsed (0) and
// from the content cache's snapshots (1), as the game reads unchanged content.
//
// Targets: the x1000 scene read and built in under 1 s, the City in under 200 ms.

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/content/ContentCache.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

const std::filesystem::path kContent = CID_CONTENT_DIR;
const std::filesystem::path kSeries = CID_SCENE_SERIES_DIR;

// The cache on or off for one benchmark; on, it holds the snapshots of one reading
// before the timing starts.
class CacheChoice {
public:
    template <typename ReadOnce>
    CacheChoice(const benchmark::State& state, ReadOnce read) {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        if (state.range(0) == 0) return;
        ContentCache::SetDirectory(std::filesystem::temp_directory_path() / "cid-bench-content-cache");
        read();
    }
    ~CacheChoice() { ContentCache::SetDirectory({}); }
};

bool ReadSeries(ContentLibrary& library, std::int64_t copies) {
    bool clean = library.LoadDirectory(kContent).empty();
    clean = library.LoadFile(kSeries / "templates" / "PlaygroundBlock.yaml").empty() && clean;
    return library.LoadFile(kSeries / "scenes" / ("PlaygroundX" + std::to_string(copies) + ".yaml")).empty() && clean;
}

void BM_ContentFolderRead(benchmark::State& state) {
    const CacheChoice cache(state, [] { ContentLibrary().LoadDirectory(kContent); });
    for (auto _ : state) {
        ContentLibrary library;
        if (!library.LoadDirectory(kContent).empty()) state.SkipWithError("the content has problems");
    }
}
BENCHMARK(BM_ContentFolderRead)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SceneSeries1000Load(benchmark::State& state) {
    const CacheChoice cache(state, [] {
        ContentLibrary library;
        ReadSeries(library, 1000);
    });
    std::unique_ptr<World> world;
    std::unique_ptr<ContentLibrary> library;
    for (auto _ : state) {
        // Taking the last world down is not part of loading.
        state.PauseTiming();
        world.reset();
        library = std::make_unique<ContentLibrary>();
        state.ResumeTiming();
        if (!ReadSeries(*library, 1000)) state.SkipWithError("the series files have problems");
        library->SetBuildList({"Playground x1000"});
        world = std::make_unique<World>();
        AddStandardModules(*world);
        library->RegisterScenes(*world);
        if (!world->Get<SceneManager>().LoadSceneImmediate("Playground x1000"))
            state.SkipWithError("the series scene did not load");
    }
}
BENCHMARK(BM_SceneSeries1000Load)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CityFromNothing(benchmark::State& state) {
    const CacheChoice cache(state, [] { ContentLibrary().LoadDirectory(kContent); });
    for (auto _ : state) {
        ContentLibrary library;
        library.LoadDirectory(kContent);
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!world.Get<SceneManager>().LoadSceneImmediate("City")) state.SkipWithError("the City did not load");
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_CityFromNothing)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid
