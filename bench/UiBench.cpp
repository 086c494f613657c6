// Interface layout and hit testing on a canvas of 500 elements: the cost of a frame
// in which nothing changed (the goal: under 50 µs, no allocation), of one moved
// panel, and of a full layout after the screen changed.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

// 50 panels in a 10 x 5 grid, each holding a background image, a title, and four
// buttons with a label: 50 + 50 * 9 = 500 elements.
struct UiScene {
    // Builds the whole canvas and runs one frame, so a benchmark starts with a scene that has
    // already been stepped once.
    UiScene() {
        world.AddModule(std::make_unique<InputModule>());
        world.AddModule(std::make_unique<UiModule>());
        ui = world.module<UiModule>();
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        for (int p = 0; p < 50; ++p) {
            // Column is p % 10 and row is p / 10, each cell a tenth of the width and a fifth of
            // the height. Panel 17 is column 7, row 1, with anchors from (0.7, 0.2) to (0.8, 0.4).
            GameObject& panel = Element("Panel", canvas, {0.1f * (p % 10), 0.2f * (p / 10)},
                                        {0.1f * (p % 10 + 1), 0.2f * (p / 10 + 1)}, {0, 0}, {-4, -4});
            panel.AddComponent<Image>();
            panels.push_back(panel.GetComponent<RectTransform>());
            Element("Title", panel, {0, 0.8f}, {1, 1}, {0, 0}, {0, 0}).AddComponent<Text>().text = "Painel";
            for (int b = 0; b < 4; ++b) {
                // Both anchors are the same point, so the button's size comes from the 100 by 20
                // alone. The four sit at heights 0.1, 0.25, 0.4 and 0.55, under the title that
                // begins at 0.8.
                GameObject& button = Element("Button", panel, {0.5f, 0.15f * b + 0.1f}, {0.5f, 0.15f * b + 0.1f},
                                             {0, 0}, {100, 20});
                button.AddComponent<Image>();
                button.AddComponent<Button>();
                Element("Label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<Text>().text = "Ok";
            }
        }
        world.Step(1.0 / 60);
    }

    // Creates the object already under its parent and returns it, so callers can chain
    // AddComponent.
    GameObject& Element(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                        glm::vec2 size) {
        GameObject& o = world.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchors(anchorMin, anchorMax);
        r.SetAnchoredPosition(pos);
        r.SetSizeDelta(size);
        return o;
    }

    World world;
    // This and the panel pointers refer to things held by the world, so they are valid only while
    // it lives.
    UiModule* ui = nullptr;
    std::vector<RectTransform*> panels;
};

// Call after the timed loop, when the iteration count is final, with a count taken after the scene
// was built; otherwise setup allocations would be averaged in.
void CountAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_UiUnchangedLayoutAndHitTest(benchmark::State& state) {
    UiScene scene;
    const glm::vec2 point(641, 363);
    const std::size_t before = bench::AllocationCount();
    // No Step runs here, so the time and allocations are those of HitTest alone.
    for (auto _ : state) benchmark::DoNotOptimize(scene.ui->HitTest(scene.world, point));
    CountAllocations(state, before);
    state.counters["drawn"] = static_cast<double>(scene.ui->layout().drawList().size());
}
BENCHMARK(BM_UiUnchangedLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiOnePanelMoved(benchmark::State& state) {
    UiScene scene;
    float x = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1 and so on, so every iteration sets a position different from the last
        // and none repeats an unchanged one.
        x = x == 0 ? 1.0f : 0.0f;
        scene.panels[17]->SetAnchoredPosition({x, 0});
        benchmark::DoNotOptimize(scene.ui->HitTest(scene.world, {641, 363}));
    }
}
BENCHMARK(BM_UiOnePanelMoved)->Unit(benchmark::kMicrosecond);

void BM_UiScreenChanged(benchmark::State& state) {
    UiScene scene;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // Starts at 1920 by 1080 and swaps each time, so the size never equals the previous
        // iteration's.
        scene.ui->SetScreen(wide ? Screen{1920, 1080, 96} : Screen{1280, 720, 96});
        benchmark::DoNotOptimize(scene.ui->HitTest(scene.world, {641, 363}));
    }
}
BENCHMARK(BM_UiScreenChanged)->Unit(benchmark::kMicrosecond);

// A whole frame while a finger drags across the canvas, with the interface's input step.
void BM_UiFrameWithDrag(benchmark::State& state) {
    UiScene scene;
    InputFeed& feed = scene.world.module<InputModule>()->feed();
    feed.TouchDown(0, {640, 360});
    // The press gets a frame of its own before the allocation count is read, leaving only moves in
    // the loop.
    scene.world.Step(1.0 / 60);
    float x = 640;
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        // The finger is never lifted: from 640 it advances 3 a frame to 1201, then jumps back to
        // 100 as one long move.
        x = x > 1200 ? 100.0f : x + 3.0f;
        feed.TouchMove(0, {x, 360});
        scene.world.Step(1.0 / 60);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_UiFrameWithDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
