// The City's frame with everything its content runs: the avatar walking a square in
// the aunt's street under the joystick (cameras and the minimap following), 26 people
// waiting in their zones, four cars driving their loops, the sun's day cycle over 24
// street lamps, the coins, the district banners and the interface. Also the City built
// from what the content folder read, the load a scene change pays.
//
// Targets: a frame under 1 ms at the median; the scene built in under 200 ms.

#include <cstddef>
#include <utility>

#include <benchmark/benchmark.h>

#include "SceneBench.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"

namespace cid::bench {
namespace {

// A side of the walked square, in frames: 6 units at the walking speed, so the walk
// stays clear of the aunt's conversation zone ahead; five laps of warm-up take in the
// coins on the way.
constexpr SceneBench::Walk kWalk{kRightUpLeftDown, 24, 5};

void BM_CityFrameWalking(benchmark::State& state) { SceneBench(AnyScene("City"), kWalk).Run(state, true); }
BENCHMARK(BM_CityFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_CityFrameStanding(benchmark::State& state) { SceneBench(AnyScene("City"), kWalk).Run(state, false); }
BENCHMARK(BM_CityFrameStanding)->Unit(benchmark::kMicrosecond);

// The vertices of every shown mesh, and of those in the main camera's view.
std::pair<std::size_t, std::size_t> Vertices(World& world) {
    std::size_t all = 0, seen = 0;
    const Camera* camera = Camera::main();
    for (const Renderer* r : RenderRegistry::Of(world).renderers()) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(r);
        if (!mesh || !mesh->isActiveAndEnabled()) continue;
        const std::size_t n = mesh->shape().geometry.vertices.size();
        all += n;
        if (camera && camera->DrawsLayer(r->gameObject().layer()) && camera->frustum().Intersects(r->bounds()))
            seen += n;
    }
    return {all, seen};
}

// What the software renderer of a window pays for: the mesh vertices of the City.
void BM_CityMeshVertices(benchmark::State& state) {
    SceneBench city(AnyScene("City"), kWalk);
    if (!city.ready()) {
        state.SkipWithError("the City did not load with an avatar and a joystick");
        return;
    }
    std::pair<std::size_t, std::size_t> counted;
    for (auto _ : state) counted = Vertices(city.world());
    state.counters["vertices"] = static_cast<double>(counted.first);
    state.counters["vertices_in_view"] = static_cast<double>(counted.second);
}
BENCHMARK(BM_CityMeshVertices)->Unit(benchmark::kMicrosecond)->Iterations(1);

void BM_CitySceneBuild(benchmark::State& state) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    ReadGameContent(library);
    const SceneLoader load = AnyScene("City");
    for (auto _ : state) {
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!load(world, library)) state.SkipWithError("the City did not load");
    }
}
BENCHMARK(BM_CitySceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid::bench
