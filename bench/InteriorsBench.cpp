// The aunt's house and the hospital from the game's content: building each scene from
// what was read (its load once the content folder is in memory), and its frame with
// the avatar walking a square under the joystick past the furniture and into the
// walls, with the quest tracker, the managers, the zones, the minimap and the
// interface running. Heap allocations per frame once the walk is under way.
//
// Target: a frame under 0.2 ms, a scene built in under 5 ms.

#include <string>

#include <benchmark/benchmark.h>

#include "SceneBench.h"

namespace cid::bench {
namespace {

// A side of the walked square, in frames: 7.5 units at the walking speed.
constexpr SceneBench::Walk kWalk{kUpRightDownLeft, 30, 2};

void BM_InteriorFrameWalking(benchmark::State& state, const std::string& scene) {
    SceneBench(BuildListScene(scene), kWalk).Run(state);
}
BENCHMARK_CAPTURE(BM_InteriorFrameWalking, AuntHouse, std::string("AuntHouse"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InteriorFrameWalking, Hospital, std::string("Hospital"))->Unit(benchmark::kMicrosecond);

void BM_InteriorSceneBuild(benchmark::State& state, const std::string& scene) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    ReadGameContent(library);
    for (auto _ : state) {
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!world.Get<SceneManager>().LoadSceneImmediate(scene)) state.SkipWithError("the scene did not load");
    }
}
BENCHMARK_CAPTURE(BM_InteriorSceneBuild, AuntHouse, std::string("AuntHouse"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InteriorSceneBuild, Hospital, std::string("Hospital"))->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid::bench
