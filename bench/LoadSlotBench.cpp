// Loading a saved game from the title screen into the game's city (or the playground,
// in a build without one): reading and checking the file, the owners, the scene built
// in the background and the dialogue state applied before its first frame, until the
// loader is gone. A fresh world per load, made outside the timing. Target: under 100 ms.
//   build/release/bench/cidadela_bench --benchmark_filter=LoadSlot

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "game/save/LoadData.h"
#include "game/save/SaveData.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Application.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::filesystem::path kContent = CID_CONTENT_DIR;

std::unique_ptr<World> GameWorld(ContentLibrary& library, const std::string& scene) {
    auto world = std::make_unique<World>();
    AddStandardModules(*world);
    library.RegisterScenes(*world);
    world->Get<SceneManager>().LoadSceneImmediate(scene);
    world->Step(kFrame);
    return world;
}

void LoadSlotIntoScene(benchmark::State& state) {
    Log::SetEcho(false);
    std::string folder = (std::filesystem::temp_directory_path() / "cidadela-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    Application::SetPersistentDataPath(folder);
    Application::SetConfigPath(std::filesystem::path(folder) / "config");
    DialogueManager::SetContentDirectory(kContent);
    ContentLibrary library;
    library.LoadDirectory(kContent);
    const std::string scene = library.FindScene("City") ? "City" : "Playground";
    {
        const std::unique_ptr<World> played = GameWorld(library, scene);
        for (int i = 0; i < 30; ++i) played->Step(kFrame);
        if (!XMLOp::SerializeToFile(SaveData::Gather(*played), XMLOp::DataPath(SaveDataFile::FileName(0)))) {
            state.SkipWithError("the save was not written");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        StaticState::ResetAll();
        std::unique_ptr<World> world = GameWorld(library, "Title");
        LoadData* loader = world->FindObjectOfType<LoadData>();
        state.ResumeTiming();
        if (!loader || !loader->Load(0)) {
            state.SkipWithError("the title did not load the save");
            break;
        }
        for (int frame = 0; frame < 600 && world->FindObjectOfType<LoadData>(); ++frame) world->Step(kFrame);
        state.PauseTiming();
        if (world->Get<SceneManager>().activeSceneName() != scene) {
            state.SkipWithError("the load did not open the saved scene");
            break;
        }
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel(scene);
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadSlotIntoScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace cid
