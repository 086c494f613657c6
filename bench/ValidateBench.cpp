// `cidadela --validate`: the whole command on the game's content folder, and the checks
// that hold the story together across the build (scene names, conversations, script
// functions, level bars, coins) on the scene-size series, whose scene places the
// playground's scenery 1, 10, 100 and 1000 times.
//
// Target: the game's content validates in well under a second; the story checks grow
// with the content, not faster.

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/ValidateCommand.h"
#include "app/checks/BuildScenes.h"
#include "app/checks/CoinNumberCheck.h"
#include "app/checks/ConversationCheck.h"
#include "app/checks/LevelBarCheck.h"
#include "app/checks/SceneNameCheck.h"
#include "app/checks/ScriptFunctionCheck.h"
#include "platform/content/ContentLibrary.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

const std::filesystem::path kGameContent = CID_CONTENT_DIR;
const std::filesystem::path kSceneSeries = CID_SCENE_SERIES_DIR;

void BM_ValidateGameContent(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(ValidateCommand(kGameContent, out));
    }
}
BENCHMARK(BM_ValidateGameContent)->Unit(benchmark::kMillisecond);

void BM_StoryChecks(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string copies = std::to_string(state.range(0));
    ContentLibrary library;
    library.LoadDirectory(kGameContent);
    library.LoadFile(kSceneSeries / "templates" / "PlaygroundBlock.yaml");
    library.LoadFile(kSceneSeries / "scenes" / ("PlaygroundX" + copies + ".yaml"));
    std::vector<std::string> build = library.buildList();
    build.push_back("Playground x" + copies);
    library.SetBuildList(build);
    std::vector<ContentProblem> problems;
    const std::optional<DialogueDatabase> db =
        DialogueDatabase::LoadFile(kGameContent / "dialogue" / "database.yaml", problems);
    if (!db) {
        state.SkipWithError("the game's dialogue database did not load");
        return;
    }
    for (auto _ : state) {
        const BuildScenes scenes(library);
        benchmark::DoNotOptimize(ConversationCheck::Check(scenes, *db));
        benchmark::DoNotOptimize(ScriptFunctionCheck::Check(scenes, *db));
        benchmark::DoNotOptimize(SceneNameCheck::Check(scenes, &*db));
        benchmark::DoNotOptimize(LevelBarCheck::Check(scenes));
        benchmark::DoNotOptimize(CoinNumberCheck::Check(scenes));
    }
}
BENCHMARK(BM_StoryChecks)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid
