// A frame of the city's life: 30 cars on their looping routes with the avatar walking
// among them (in and out of their volumes), the day cycle stepping every frame with 20
// lamps, and 200 coins spinning and bobbing in view.
//
// Target: each frame under 0.3 ms.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "AllocationCounter.h"
#include "game/city/CoinAnimation.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCars = 30;
constexpr int kCoins = 200;
constexpr int kLamps = 20;

// Builds the scene as YAML text: a fixed head with camera, sun and avatar, then one list entry per
// car, lamp and coin. The raw strings carry their own indentation, which must line up with the
// items under "objects:".
std::string CityLife() {
    std::string yaml = R"(scene: CityLife
objects:
  - name: Main Camera
    tag: MainCamera
    position: [150, 120, -60]
    rotation: [50, 0, 0]
    components:
      - type: Camera
  - name: Sol
    components:
      - {type: Light, intensity: 1}
      - {type: DayCicle, cicleRate: 0, lightRate: 1}
  - name: Avatar
    tag: Player
    position: [0, 0, 20]
    components:
      - {type: Rigidbody, isKinematic: true}
      - type: CapsuleCollider
)";
    for (int i = 0; i < kCars; ++i) {
        // Cars stand on a grid of six columns and five rows, 60 apart. Car 7 gets x = 60 and z =
        // 60, and its route visits (60, 100), (100, 100), (100, 60) and back to its start at (60,
        // 60). With sides of 40, neighbouring routes keep a gap of 20.
        const int x = (i % 6) * 60;
        const int z = (i / 6) * 60;
        yaml += fmt::format(R"(  - name: Carro {0}
    tag: Vehicle
    position: [{1}, 0, {2}]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [2, 2, 6]}}
      - {{type: Rigidbody, isKinematic: true}}
      - type: VehicleMovement
        moveDirection: [0, 0, 1]
        movePositions: [[{1}, 0, {3}], [{4}, 0, {3}], [{4}, 0, {2}], [{1}, 0, {2}]]
)",
                            i, x, z, z + 40, x + 40);
    }
    for (int i = 0; i < kLamps; ++i)
        yaml += fmt::format("  - {{name: Poste {}, tag: NightLight, position: [{}, 0, -5]}}\n", i, i * 10);
    // Twenty coins to a row, 15 apart, with rows 25 apart: coin 199 lands at x = 285, z = 225.
    // Doubled braces in the format text come out as single YAML braces.
    for (int i = 0; i < kCoins; ++i)
        yaml += fmt::format(R"(  - name: Moeda {}
    position: [{}, 1, {}]
    components:
      - type: CoinAnimation
      - type: MeshRenderer
        mesh: {{parts: [{{type: Cylinder, scale: [0.6, 0.1, 0.6]}}]}}
)",
                            i, (i % 20) * 15, (i / 20) * 25);
    return yaml;
}

void BM_CityLifeFrame(benchmark::State& state) {
    Log::SetEcho(false);
    ContentLibrary library;
    // LoadString returns the problems it found, so an empty result means the text was read.
    if (!library.LoadString(CityLife(), "CityLife.yaml").empty()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    library.SetBuildList({"CityLife"});
    // Declared after the library so that it is destroyed first, as the world may still refer to
    // content the library holds.
    auto world = std::make_unique<World>();
    AddStandardModules(*world);
    library.RegisterScenes(*world);
    if (!world->Get<SceneManager>().LoadSceneImmediate("CityLife")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    world->Step(kFrame);
    std::vector<CoinAnimation*> coins;
    world->FindObjectsOfType(coins);
    // Called by hand so that the coins animate as if in view, without depending on a camera to
    // report them.
    for (CoinAnimation* coin : coins) coin->OnBecameVisible();
    Transform& avatar = world->Find("Avatar")->transform();
    // Two seconds of frames run before the first reading, which keeps one-off allocations of the
    // start out of the per-frame figure.
    for (int i = 0; i < 120; ++i) world->Step(kFrame);
    float walked = 0;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        // Back and forth across the rows of routes, at walking speed.
        walked += 0.25f;
        // At 0.25 a frame the avatar reaches 360 after 1440 frames, then jumps straight back to x
        // = 0. On the line z = 20 it cuts through the first row of routes, whose sides run from z
        // = 0 to 40.
        if (walked > 360) walked = 0;
        avatar.SetPosition({walked, 0, 20});
        world->Step(kFrame);
    }
    // kAvgIterations divides the difference by the iteration count: 500 allocations over 1000
    // frames show as 0.5.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["coins"] = static_cast<double>(coins.size());
}
BENCHMARK(BM_CityLifeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
