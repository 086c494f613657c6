// The frames of the report maze, the rescue maze and the water box with everything
// moving, from their content scenes with the how-to-play panels closed:
// - the report maze: the avatar swiped up and down between two points without end
//   (swipe reading, travel along the corridor, arrivals with their light and arrows,
//   the step count, the compass turning, the arrows drifting);
// - the rescue maze: the avatar walking back and forth under the joystick between the
//   hedges (the countdown, the thermometer, the follow camera);
// - the water box with 12 leaks on the tank, each draining and waiting for a press, and
//   a finger dragging the camera round the tower every frame.
// Heap allocations per frame are counted once the play is under way.
//
// Target: each frame under 0.3 ms.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/minigames/maze/MazeReportManager.h"
#include "game/minigames/maze/MazeReportPlayer.h"
#include "game/minigames/water_box/SpawnOnSurface.h"
#include "game/minigames/water_box/WaterBoxManager.h"
#include "game/minigames/water_box/WaterSplatterBehaviour.h"
#include "game/scenes/UIManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::filesystem::path kContent = CID_CONTENT_DIR;

// One minigame scene from the content folder, its how-to-play panel closed.
class Minigame {
public:
    Minigame(const std::string& scene, const char* panel) {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        library_.LoadDirectory(kContent);
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        loaded_ = world_->Get<SceneManager>().LoadSceneImmediate(scene);
        Step();
        if (GameObject* shown = world_->Find(panel)) shown->SetActive(false);
        else loaded_ = false;
    }
    bool loaded() const { return loaded_; }
    World& world() { return *world_; }
    InputFeed& feed() { return world_->module<InputModule>()->feed(); }
    void Step() { world_->Step(kFrame); }

private:
    ContentLibrary library_;  // outlives the world: live template references point into it
    std::unique_ptr<World> world_;
    bool loaded_ = false;
};

void Count(benchmark::State& state, std::size_t allocationsBefore) {
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_ReportMazeFrameWalking(benchmark::State& state) {
    Minigame game("ReportMaze", "Tutorial");
    GameObject* avatar = game.loaded() ? game.world().FindWithTag("Player") : nullptr;
    MazeReportPlayer* player = avatar ? avatar->GetComponent<MazeReportPlayer>() : nullptr;
    if (!player) {
        state.SkipWithError("the ReportMaze scene did not load with its avatar");
        return;
    }
    // A budget that the benchmark cannot spend.
    game.world().FindWithTag("GameManager")->GetComponent<MazeReportManager>()->stepCount = 1000000;
    int phase = 0;
    bool up = true;
    int arrivals = 0;
    const auto frame = [&] {
        // A one-frame swipe whenever the avatar stands on a point: up, then back down.
        const glm::vec2 at(640, 360);
        if (phase == 0 && !player->isMoving) {
            game.feed().TouchDown(1, at);
            phase = 1;
        } else if (phase == 1) {
            game.feed().TouchMove(1, at + glm::vec2(0, up ? 40 : -40));
            phase = 2;
        } else if (phase == 2) {
            game.feed().TouchUp(1, at);
            up = !up;
            ++arrivals;
            phase = 0;
        }
        game.Step();
    };
    for (int i = 0; i < 600; ++i) frame();
    const std::size_t before = bench::AllocationCount();
    arrivals = 0;
    for (auto _ : state) frame();
    Count(state, before);
    state.counters["swipes_per_frame"] = benchmark::Counter(arrivals, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReportMazeFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_RescueMazeFrameWalking(benchmark::State& state) {
    Minigame game("RescueMaze", "Como Jogar");
    GameObject* controller = game.loaded() ? game.world().FindWithTag("GameController") : nullptr;
    Joystick* stick = controller ? controller->GetComponent<Joystick>() : nullptr;
    if (!stick) {
        state.SkipWithError("the RescueMaze scene did not load with its joystick");
        return;
    }
    // A countdown that the benchmark cannot end.
    if (GameObject* canvas = game.world().Find("Main Canvas")) canvas->GetComponent<UIManager>()->StartCountdown(5000);
    int frames = 0;
    const auto frame = [&] {
        // Up and down the first corridor, a second each way.
        stick->SetOverride({0, (frames++ / 60) % 2 == 0 ? 1.0f : -1.0f});
        game.Step();
    };
    for (int i = 0; i < 600; ++i) frame();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    Count(state, before);
}
BENCHMARK(BM_RescueMazeFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_WaterBoxFrameTwelveLeaks(benchmark::State& state) {
    Minigame game("WaterBox", "Como Jogar");
    GameObject* manager = game.loaded() ? game.world().Find("Game Manager") : nullptr;
    GameObject* gauge = game.world().Find("Water Level");
    if (!manager || !gauge) {
        state.SkipWithError("the WaterBox scene did not load with its manager and gauge");
        return;
    }
    if (GameObject* canvas = game.world().Find("Main Canvas")) canvas->GetComponent<UIManager>()->StartCountdown(5000);
    Image& level = *gauge->GetComponent<Image>();
    std::vector<WaterSplatterBehaviour*> leaks;
    // Leaks come every 3 to 5 s; the tank is kept full meanwhile.
    for (int i = 0; i < 60 * 80 && leaks.size() < 12; ++i) {
        level.SetFillAmount(1);
        game.Step();
        leaks.clear();
        game.world().FindObjectsOfType(leaks);
    }
    if (leaks.size() != 12) {
        state.SkipWithError("12 leaks did not come");
        return;
    }
    manager->GetComponent<SpawnOnSurface>()->StopAllCoroutines();
    // They go on draining nothing, so that the tank outlasts the run; their routines still run.
    for (WaterSplatterBehaviour* leak : leaks) leak->waterLossRate = 0;
    level.SetFillAmount(1);
    int x = 200;
    game.feed().TouchDown(1, {static_cast<float>(x), 650});
    const auto frame = [&] {
        x = x >= 1000 ? 200 : x + 3;
        game.feed().TouchMove(1, {static_cast<float>(x), 650});
        game.Step();
    };
    for (int i = 0; i < 120; ++i) frame();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    Count(state, before);
    state.counters["leaks"] = static_cast<double>(leaks.size());
}
BENCHMARK(BM_WaterBoxFrameTwelveLeaks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
