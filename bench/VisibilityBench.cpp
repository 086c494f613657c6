// Visibility: the presentation step that decides which renderers the cameras see and
// runs the visible / invisible hooks. 2,000 renderers and three cameras, either all
// standing still or all moving every frame; allocations per steady frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"

namespace cid {
namespace {

class SeenCounter : public Behaviour {
public:
    void OnBecameVisible() override { benchmark::ClobberMemory(); }
    void OnBecameInvisible() override { benchmark::ClobberMemory(); }
};

struct Scene {
    World world;
    RenderModule* module = nullptr;
    std::vector<Transform*> moving;

    Scene(int renderers, int cameras) {
        auto m = std::make_unique<RenderModule>();
        module = m.get();
        world.AddModule(std::move(m));
        for (int c = 0; c < cameras; ++c) {
            GameObject& o = world.CreateObject("Camera");
            o.transform().SetPosition({0, 10, -30});
            o.transform().SetEulerAngles({20, 120.0f * static_cast<float>(c), 0});
            auto& cam = o.AddComponent<Camera>();
            cam.orthographic = c == 2;
            cam.orthographicSize = 40;
            cam.cullingMask = c == 1 ? ~(1 << 8) : -1;
        }
        // A city-sized grid, some layers the second camera does not draw, every
        // fourth object a composite with three parts.
        Mesh composite;
        composite.parts.push_back(MeshPart{.type = PrimitiveType::Cylinder, .scale = {0.2f, 2, 0.2f}});
        composite.parts.push_back(MeshPart{.type = PrimitiveType::Sphere, .position = {0, 2.2f, 0}});
        composite.parts.push_back(MeshPart{.type = PrimitiveType::Box, .position = {0, -2, 0}, .scale = {1, 0.1f, 1}});
        for (int i = 0; i < renderers; ++i) {
            GameObject& o = world.CreateObject("Prop");
            o.transform().SetPosition({static_cast<float>(i % 50) * 6 - 150, 0, static_cast<float>(i / 50) * 6 - 120});
            o.SetLayer(i % 7 == 0 ? 8 : 0);
            auto& r = o.AddComponent<MeshRenderer>();
            if (i % 4 == 0) r.SetMesh(composite);
            o.AddComponent<SeenCounter>();
            moving.push_back(&o.transform());
        }
        world.Step(1.0 / 60);
    }
};

void BM_VisibilityStill(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 3);
    scene.module->OnPresent(scene.world);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) scene.module->OnPresent(scene.world);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_VisibilityStill)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Every renderer moves each frame (bounds recomputed), and about half of them swing
// in or out of view, so hooks run too.
void BM_VisibilityAllMoving(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 3);
    float phase = 0;
    for (auto _ : state) {
        state.PauseTiming();
        phase = phase > 0 ? -40.0f : 40.0f;
        for (Transform* t : scene.moving) t->Translate({phase, 0, 0});
        state.ResumeTiming();
        scene.module->OnPresent(scene.world);
    }
}
BENCHMARK(BM_VisibilityAllMoving)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
