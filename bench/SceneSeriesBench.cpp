// The scene-size series: the playground's scenery copied 1, 10, 100 and 1000 times
// (the files bench/make_scene_series.py writes at build time), with the avatar walking
// a square in the first copy. The frame, and the load: reading the content folder and
// the series' files, then building the scene.
//
// Target: the frame grows at most 12 times per 10 times the content.

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Joystick.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSideFrames = 60;

const std::filesystem::path kContent = CID_CONTENT_DIR;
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

class Series {
public:
    explicit Series(std::int64_t copies) {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        if (!LoadSeries(library_, copies)) return;
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        if (!world_->Get<SceneManager>().LoadSceneImmediate(SceneName(copies))) return;
        if (GameObject* controller = world_->FindWithTag("GameController")) stick_ = controller->GetComponent<Joystick>();
        if (!stick_ || !world_->FindWithTag("Player")) return;
        ready_ = true;
        for (int i = 0; i < 4 * kSideFrames; ++i) Frame();
    }

    bool ready() const { return ready_; }

    void Frame() {
        static constexpr glm::vec2 kSides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        stick_->SetOverride(kSides[(frame_ / kSideFrames) % 4]);
        ++frame_;
        world_->Step(kFrame);
    }

private:
    ContentLibrary library_;
    std::unique_ptr<World> world_;
    Joystick* stick_ = nullptr;
    bool ready_ = false;
    int frame_ = 0;
};

void BM_SceneSeriesFrame(benchmark::State& state) {
    Series series(state.range(0));
    if (!series.ready()) {
        state.SkipWithError("the series scene did not load with an avatar and a joystick");
        return;
    }
    for (auto _ : state) series.Frame();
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

}  // namespace
}  // namespace cid
