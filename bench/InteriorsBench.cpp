// The aunt's house and the hospital from the game's content: building each scene from
// what was read (its load once the content folder is in memory), and its frame with
// the avatar walking a square under the joystick past the furniture and into the
// walls, with the quest tracker, the managers, the zones, the minimap and the
// interface running. Heap allocations per frame once the walk is under way.
//
// Target: a frame under 0.2 ms, a scene built in under 5 ms.

#include <filesystem>
#include <memory>
#include <string>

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
// A side of the walked square, in frames: 7.5 units at the walking speed.
constexpr int kSideFrames = 30;

const std::filesystem::path kContent = CID_CONTENT_DIR;

class Interior {
public:
    explicit Interior(const std::string& scene) {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        library_.LoadDirectory(kContent);
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        loaded_ = world_->Get<SceneManager>().LoadSceneImmediate(scene);
        if (GameObject* controller = world_->FindWithTag("GameController"))
            stick_ = controller->GetComponent<Joystick>();
        if (!loaded_ || !stick_) return;
        // Past the first frames, the tracker's first report and the level bar's refill.
        for (int i = 0; i < 8 * kSideFrames; ++i) Frame();
    }

    bool ready() const { return loaded_ && stick_ && world_->FindWithTag("Player"); }

    // Up, right, down, left: a square that starts and ends where the avatar spawned.
    void Frame() {
        static constexpr glm::vec2 kSides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        stick_->SetOverride(kSides[(frame_ / kSideFrames) % 4]);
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

void BM_InteriorFrameWalking(benchmark::State& state, const std::string& scene) {
    Interior interior(scene);
    if (!interior.ready()) {
        state.SkipWithError("the scene did not load with an avatar and a joystick");
        return;
    }
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) interior.Frame();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_InteriorFrameWalking, AuntHouse, std::string("AuntHouse"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InteriorFrameWalking, Hospital, std::string("Hospital"))->Unit(benchmark::kMicrosecond);

void BM_InteriorSceneBuild(benchmark::State& state, const std::string& scene) {
    Log::SetEcho(false);
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    library.LoadDirectory(kContent);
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
}  // namespace cid
