#pragma once
// A scene of the game's content with everything it runs, the avatar walking a square
// under the joystick, for the frame benchmarks (the playground, the City, the house,
// the hospital, the scene-size series). The square is walked in the sides given, a
// side lasting `sideFrames` frames; the warm-up walks it `warmUpLaps` times, past the
// first frames, the tracker's first report and the refill of the level bar.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "AllocationCounter.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Joystick.h"

namespace cid::bench {

inline constexpr double kFrame = 1.0 / 60;
inline const std::filesystem::path kContent = CID_CONTENT_DIR;

using Sides = std::array<glm::vec2, 4>;
inline constexpr Sides kUpRightDownLeft = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
inline constexpr Sides kRightUpLeftDown = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// Loads the scene into a world whose library `library` read; false when it did not.
using SceneLoader = std::function<bool(World& world, const ContentLibrary& library)>;

// The scene by name from the build list.
inline SceneLoader BuildListScene(std::string name) {
    return [name](World& world, const ContentLibrary&) { return world.Get<SceneManager>().LoadSceneImmediate(name); };
}

// The scene by name, whether or not the build list names it.
inline SceneLoader AnyScene(std::string name) {
    return [name](World& world, const ContentLibrary& library) {
        const SceneDesc* scene = library.FindScene(name);
        if (!scene) return false;
        world.Get<SceneManager>().AddScene(name, [scene](World& w) {
            ObjectBuilder::BuildScene(w, *scene);
            return true;
        });
        return world.Get<SceneManager>().LoadSceneImmediate(name);
    };
}

// Reads the game's content folder; a benchmark may read more files after it.
inline bool ReadGameContent(ContentLibrary& library) {
    library.LoadDirectory(kContent);
    return true;
}

class SceneBench {
public:
    struct Walk {
        Sides sides = kUpRightDownLeft;
        int sideFrames = 60;
        int warmUpLaps = 2;
    };

    // `read` fills the library (the game's content by default).
    SceneBench(const SceneLoader& load, Walk walk,
               const std::function<bool(ContentLibrary&)>& read = ReadGameContent)
        : walk_(walk) {
        Log::SetEcho(false);
        DialogueManager::SetContentDirectory(kContent);
        if (!read(library_)) return;
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        if (!load(*world_, library_)) return;
        if (GameObject* controller = world_->FindWithTag("GameController"))
            stick_ = controller->GetComponent<Joystick>();
        if (!stick_ || !world_->FindWithTag("Player")) return;
        ready_ = true;
        for (int i = 0; i < walk_.warmUpLaps * 4 * walk_.sideFrames; ++i) Frame(true);
    }

    bool ready() const { return ready_; }
    World& world() { return *world_; }
    glm::vec3 avatarPosition() const { return world_->FindWithTag("Player")->transform().position(); }

    void Frame(bool walking = true) {
        const glm::vec2 side = walk_.sides[static_cast<std::size_t>((frame_ / walk_.sideFrames) % 4)];
        stick_->SetOverride(walking ? side : glm::vec2(0.0f));
        ++frame_;
        world_->Step(kFrame);
    }

    // Times frames and reports the heap allocations a frame; false (the benchmark
    // skipped) when the scene did not load with an avatar and a joystick.
    bool Run(benchmark::State& state, bool walking = true) {
        if (!ready_) {
            state.SkipWithError("the scene did not load with an avatar and a joystick");
            return false;
        }
        const std::size_t before = AllocationCount();
        for (auto _ : state) Frame(walking);
        state.counters["allocations_per_frame"] =
            benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
        return true;
    }

private:
    ContentLibrary library_;  // outlives the world: live template references point into it
    std::unique_ptr<World> world_;
    Joystick* stick_ = nullptr;
    Walk walk_;
    bool ready_ = false;
    int frame_ = 0;
};

}  // namespace cid::bench
