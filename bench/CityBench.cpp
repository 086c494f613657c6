// The City's frame with everything its content runs: the avatar walking a square in
// the aunt's street under the joystick (cameras and the minimap following), 26 people
// waiting in their zones, four cars driving their loops, the sun's day cycle over 24
// street lamps, the coins, the district banners and the interface. Also the City built
// from what the content folder read, the load a scene change pays.
//
// Targets: a frame under 1 ms at the median; the scene built in under 200 ms.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Joystick.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
// A side of the walked square, in frames: 6 units at the walking speed, so the walk
// stays clear of the aunt's conversation zone ahead.
constexpr int kSideFrames = 24;

const std::filesystem::path kContent = CID_CONTENT_DIR;

// The City, whether or not the build list names it yet.
bool LoadCity(World& world, const ContentLibrary& library) {
    const SceneDesc* city = library.FindScene("City");
    if (!city) return false;
    world.Get<SceneManager>().AddScene("City", [city](World& w) {
        ObjectBuilder::BuildScene(w, *city);
        return true;
    });
    return world.Get<SceneManager>().LoadSceneImmediate("City");
}

class City {
public:
    City() {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        library_.LoadDirectory(kContent);
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        loaded_ = LoadCity(*world_, library_);
        if (GameObject* controller = world_->FindWithTag("GameController"))
            stick_ = controller->GetComponent<Joystick>();
        if (!loaded_ || !stick_) return;
        // Past the first frames, the refill of the level bar and the coins on the way.
        for (int i = 0; i < 20 * kSideFrames; ++i) Frame(true);
    }

    bool ready() const { return loaded_ && stick_ && world_->FindWithTag("Player"); }

    // The vertices of every shown mesh, and of those in the main camera's view.
    std::pair<std::size_t, std::size_t> Vertices() const {
        std::size_t all = 0, seen = 0;
        const Camera* camera = Camera::main();
        for (const Renderer* r : RenderRegistry::Of(*world_).renderers()) {
            const auto* mesh = dynamic_cast<const MeshRenderer*>(r);
            if (!mesh || !mesh->isActiveAndEnabled()) continue;
            const std::size_t n = mesh->shape().geometry.vertices.size();
            all += n;
            if (camera && camera->DrawsLayer(r->gameObject().layer()) && camera->frustum().Intersects(r->bounds()))
                seen += n;
        }
        return {all, seen};
    }

    // Right, up, left, down: a square beside the aunt that ends where it started.
    void Frame(bool walking) {
        static constexpr glm::vec2 kSides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        stick_->SetOverride(walking ? kSides[(frame_ / kSideFrames) % 4] : glm::vec2(0.0f));
        ++frame_;
        world_->Step(kFrame);
    }

private:
    ContentLibrary library_;  // outlives the world: live template references point into it
    std::unique_ptr<World> world_;
    Joystick* stick_ = nullptr;
    bool loaded_ = false;
    int frame_ = 0;
};

void CityFrame(benchmark::State& state, bool walking) {
    City city;
    if (!city.ready()) {
        state.SkipWithError("the City did not load with an avatar and a joystick");
        return;
    }
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) city.Frame(walking);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_CityFrameWalking(benchmark::State& state) { CityFrame(state, true); }
BENCHMARK(BM_CityFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_CityFrameStanding(benchmark::State& state) { CityFrame(state, false); }
BENCHMARK(BM_CityFrameStanding)->Unit(benchmark::kMicrosecond);

// What the software renderer of a window pays for: the mesh vertices of the City.
void BM_CityMeshVertices(benchmark::State& state) {
    City city;
    if (!city.ready()) {
        state.SkipWithError("the City did not load with an avatar and a joystick");
        return;
    }
    std::pair<std::size_t, std::size_t> counted;
    for (auto _ : state) counted = city.Vertices();
    state.counters["vertices"] = static_cast<double>(counted.first);
    state.counters["vertices_in_view"] = static_cast<double>(counted.second);
}
BENCHMARK(BM_CityMeshVertices)->Unit(benchmark::kMicrosecond)->Iterations(1);

void BM_CitySceneBuild(benchmark::State& state) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    library.LoadDirectory(kContent);
    for (auto _ : state) {
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!LoadCity(world, library)) state.SkipWithError("the City did not load");
    }
}
BENCHMARK(BM_CitySceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid
