#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"

namespace cid {
namespace {

constexpr const char* kDemoScene = "Sandbox";
constexpr int kDemoFrames = 300;

}  // namespace

int HeadlessRunner::Run() {
    Random::InitState(options_.seed);
    const bool demo = options_.scene.empty();
    if (demo) {
        std::cout << fmt::format("Headless demo: the \"{}\" scene for {} frames of {:.4f} s\n", kDemoScene,
                                 kDemoFrames, options_.dt);
        Log::SetEcho(false);
    }

    DialogueManager::SetContentDirectory(options_.contentDir);
    ContentLibrary library;
    const std::vector<ContentProblem> problems = library.LoadDirectory(options_.contentDir);
    if (!problems.empty()) {
        PrintContentProblems(std::cerr, problems);
        std::cerr << "the content has problems; run cidadela --validate for the list\n";
    }

    World world;
    AddStandardModules(world);
    if (!options_.inputFile.empty() && !LoadInput(world)) return 1;
    library.RegisterScenes(world);
    const std::string scene = demo ? kDemoScene : options_.scene;
    if (!world.scenes().LoadSceneImmediate(scene)) {
        std::cerr << fmt::format("cannot start: scene \"{}\" is not in the build list or did not load\n", scene);
        return 1;
    }

    const int frames = demo ? kDemoFrames : options_.frames;
    for (int i = 0; i < frames; ++i) world.Step(options_.dt);

    if (demo) std::cout << fmt::format("Demo over after {} frames ({:.2f} s of game time).\n", frames, world.time().time);
    if (!options_.dumpFile.empty() && !WriteDump(world)) return 1;
    return 0;
}

bool HeadlessRunner::LoadInput(World& world) const {
    InputScript script;
    std::vector<std::string> errors;
    if (!script.Load(options_.inputFile, errors)) {
        for (const std::string& e : errors) std::cerr << e << '\n';
        std::cerr << "the input script has errors; nothing was run\n";
        return false;
    }
    world.module<InputModule>()->AddSource(std::make_unique<ScriptedInput>(std::move(script)));
    return true;
}

bool HeadlessRunner::WriteDump(World& world) const {
    std::ofstream out(options_.dumpFile, std::ios::binary | std::ios::trunc);
    out << WorldDump::ToJson(world);
    out.close();
    if (!out) {
        std::cerr << "cannot write the dump to " << options_.dumpFile.string() << '\n';
        return false;
    }
    return true;
}

}  // namespace cid
