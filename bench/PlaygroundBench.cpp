// The playground scene's frame with every behaviour of its content running: the avatar
// walking a square under the joystick (animator, footsteps, cameras following, the
// minimap's marks riding along), the status display, the zones and coins waiting,
// the interface laid out and the cameras' visibility. Also the frame with the avatar
// standing, and heap allocations per frame once the walk is under way; and the load:
// reading the content folder, and building the scene from what was read.
//
// Target: a walking frame under 0.2 ms.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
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
// A side of the walked square, in frames: 15 units at the walking speed.
constexpr int kSideFrames = 60;

const std::filesystem::path kContent = CID_CONTENT_DIR;

class Playground {
public:
    Playground() {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        library_.LoadDirectory(kContent);
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        loaded_ = world_->Get<SceneManager>().LoadSceneImmediate("Playground");
        if (GameObject* controller = world_->FindWithTag("GameController"))
            stick_ = controller->GetComponent<Joystick>();
        if (!loaded_ || !stick_) return;
        // Past the first frames, the refill of the level bar and the coins on the square.
        for (int i = 0; i < 8 * kSideFrames; ++i) Frame(true);
    }

    bool ready() const { return loaded_ && stick_ && world_->FindWithTag("Player"); }
    glm::vec3 avatarPosition() const { return world_->FindWithTag("Player")->transform().position(); }

    // Up, right, down, left: a square that starts and ends where the avatar spawned.
    void Frame(bool walking) {
        static constexpr glm::vec2 kSides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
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

void PlaygroundFrame(benchmark::State& state, bool walking) {
    Playground playground;
    if (!playground.ready()) {
        state.SkipWithError("the Playground scene did not load with an avatar and a joystick");
        return;
    }
    const std::size_t before = bench::AllocationCount();
    double walked = 0;
    for (auto _ : state) {
        const glm::vec3 from = playground.avatarPosition();
        playground.Frame(walking);
        walked += glm::distance(from, playground.avatarPosition());
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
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
    library.LoadDirectory(kContent);
    for (auto _ : state) {
        World world;
        AddStandardModules(world);
        library.RegisterScenes(world);
        if (!world.Get<SceneManager>().LoadSceneImmediate("Playground")) state.SkipWithError("the Playground scene did not load");
    }
}
BENCHMARK(BM_PlaygroundSceneBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
