// The frames of the remedy run and the fruit collector with everything moving, from
// their content: the run at top speed with all its obstacles, remedies and scenery
// coming and its stretches jumping ahead (the runner made untouchable and the countdown
// long, so the run never ends); the fruit game after 300 fruit caught, at its fastest,
// with fruit falling, spinning and landing and a new one nearly every frame (the
// penalty limit and the pear and banana targets raised, so it never ends either).
//
// Target: each frame under 0.3 ms.

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/minigames/fruit/FruitCollectorManager.h"
#include "game/minigames/fruit/FruitScript.h"
#include "game/minigames/remedy_run/PlayerMedicineRun.h"
#include "game/minigames/remedy_run/scenarioMovement.h"
#include "game/scenes/CountdownScript.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::filesystem::path kContent = CID_CONTENT_DIR;

class MinigameScene {
public:
    explicit MinigameScene(const std::string& scene, const char* howToPlay) {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        library_.LoadDirectory(kContent);
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        loaded_ = world_->Get<SceneManager>().LoadSceneImmediate(scene);
        Frames(2);
        if (GameObject* panel = world_->Find(howToPlay)) panel->SetActive(false);
    }
    bool loaded() const { return loaded_; }
    World& world() { return *world_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Step(kFrame);
    }

private:
    ContentLibrary library_;  // outlives the world: live template references point into it
    std::unique_ptr<World> world_;
    bool loaded_ = false;
};

template <typename Setup, typename Check>
void MinigameFrame(benchmark::State& state, MinigameScene& scene, Setup&& setup, Check&& check) {
    if (!scene.loaded()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    if (!setup()) {
        state.SkipWithError("the scene did not reach the state to measure");
        return;
    }
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) scene.Frames(1);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    check(state);
}

void BM_RemedyRunFrameAtTopSpeed(benchmark::State& state) {
    MinigameScene run("RemedyRun", "Tutorial");
    World& w = run.world();
    PlayerMedicineRun* runner = nullptr;
    scenarioMovement* track = nullptr;
    MinigameFrame(
        state, run,
        [&] {
            GameObject* r = w.FindWithTag("Player");
            runner = r ? r->GetComponent<PlayerMedicineRun>() : nullptr;
            GameObject* countdown = w.Find("Countdown");
            if (!runner || !countdown) return false;
            runner->invincible = true;
            countdown->GetComponent<CountdownScript>()->countdownTime = CountdownScript::kMaxSeconds;
            for (const char* name : {"Enviroment", "Enviroment 2"})
                if (GameObject* section = w.Find(name)) track = section->GetComponent<scenarioMovement>();
            // Past the speed-ups to the top speed, and a first lap of the stretches.
            run.Frames(60 * 40);
            return track && track->currentSpeed >= track->maxSpeed;
        },
        [&](benchmark::State& s) { s.counters["track_speed"] = track->currentSpeed; });
}
BENCHMARK(BM_RemedyRunFrameAtTopSpeed)->Unit(benchmark::kMicrosecond);

void BM_FruitCollectorFrameAfter300Fruit(benchmark::State& state) {
    MinigameScene orchard("FruitCollector", "Como Jogar");
    World& w = orchard.world();
    std::vector<FruitScript*> falling;
    MinigameFrame(
        state, orchard,
        [&] {
            GameObject* m = w.FindWithTag("GameManager");
            FruitCollectorManager* manager = m ? m->GetComponent<FruitCollectorManager>() : nullptr;
            if (!manager) return false;
            manager->lostMaxCount = manager->pearMaxCount = manager->bananaMaxCount = 1 << 30;
            for (int i = 0; i < 300; ++i) manager->CollectedFruit(FruitCollectorManager::kApple);
            orchard.Frames(600);
            return !manager->finished();
        },
        [&](benchmark::State& s) {
            falling.clear();
            w.FindObjectsOfType(falling);
            s.counters["fruit_falling"] = static_cast<double>(falling.size());
        });
}
BENCHMARK(BM_FruitCollectorFrameAfter300Fruit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cid
