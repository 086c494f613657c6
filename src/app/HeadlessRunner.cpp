/*
 * Takes a run from its options to an exit code: choose the scene, frame count and input, load the
 * content, build a World, step it with a fixed dt, then print the totals and, if asked, dump the
 * world. When the script's pilot quits the game, Run replaces the World inside the same loop,
 * while the ContentLibrary and the Pilot carry over. Modules come before the input source and the
 * scenes, and the scene is loaded before the report looks for its zones. An unknown demo name
 * gives 2, other failures 1.
 */
#include "app/HeadlessRunner.h"

#include "app/GameStart.h"
#include "app/PlaygroundReport.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/pilot/Pilot.h"
#include "game/pilot/PilotInput.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"

namespace cid {
namespace {

// The playground demo's input script, in the content directory.
std::filesystem::path PlaygroundInput(const std::filesystem::path& contentDir) {
    return contentDir / "demo" / "playground.input";
}

}  // namespace

int HeadlessRunner::Run() {
    // The restart after a quit seeds with the same value again, so the new game draws the same
    // sequence from its start.
    Random::InitState(options_.seed);
    // A script of steps plays the game itself, from the build list's first scene unless
    // --scene names another: it is no demo.
    const bool steps = !options_.inputFile.empty() && IsStepScriptFile(options_.inputFile);
    const bool demo = options_.scene.empty() && !steps;
    if (demo && options_.demo != "playground" && options_.demo != "sandbox") {
        std::cerr << fmt::format("unknown demo \"{}\": the demos are \"playground\" and \"sandbox\"\n", options_.demo);
        return 2;
    }
    const bool playground = demo && options_.demo == "playground";
    std::string scene = !demo ? options_.scene : playground ? kPlaygroundScene : kSandboxScene;
    // An explicit --frames wins over a demo's own length. A named scene or a script of steps takes
    // options_.frames, 600 by default; the sandbox without --frames gets 300.
    const int frames = !demo || options_.framesGiven ? options_.frames
                       : playground                  ? kPlaygroundFrames
                                                     : kSandboxFrames;
    std::filesystem::path input = options_.inputFile;
    if (playground && input.empty()) input = PlaygroundInput(options_.contentDir);
    if (demo) {
        std::cout << fmt::format("Demonstração sem janela: a cena \"{}\", {} quadros de {} s", scene, frames,
                                 DecimalPtBr(options_.dt, 4));
        if (!input.empty()) std::cout << ", com os comandos de " << input.filename().string();
        std::cout << '\n';
        Log::SetEcho(false);
    }

    // Declared before the world, so it is destroyed after it; a restart registers its scenes again
    // without reading the files.
    ContentLibrary library;
    const bool sandbox = demo && !playground;
    LoadGameContent(library, sandbox ? options_.contentDir / kShowcaseFolder : options_.contentDir);

    auto world = std::make_unique<World>();
    AddStandardModules(*world);
    std::unique_ptr<Pilot> pilot;
    // `pilot` is filled only for a script of steps. With a frame-stamped script it stays null, and
    // the tests on it below then let the frame count alone end the run.
    if (!input.empty() && !AddInputScript(*world, input, &pilot)) return 1;
    library.RegisterScenes(*world);
    // The name found is kept in `scene`, so a restart after a quit loads the same one.
    if (scene.empty() && world->Get<SceneManager>().sceneCountInBuildSettings() > 0)
        scene = world->Get<SceneManager>().GetSceneName(0);
    if (!world->Get<SceneManager>().LoadSceneImmediate(scene)) {
        std::cerr << fmt::format("cannot start: scene \"{}\" is not in the build list or did not load\n", scene);
        return 1;
    }
    if (const DialogueManager* dialogue = DialogueManager::Instance(); dialogue && !dialogue->System()) {
        // The demo keeps the log off the terminal; the reasons are shown all the same.
        if (demo)
            for (const LogLine& line : Log::Lines())
                if (line.level == LogLevel::Error) std::cerr << line.text << '\n';
        std::cerr << "cannot start: the dialogue database did not load; run cidadela --validate for the list\n";
        return 1;
    }

    std::unique_ptr<PlaygroundReport> report;
    if (playground) report = std::make_unique<PlaygroundReport>(*world);
    // A script of steps plays to its end (every step has a time limit); --frames, when
    // given, cuts it short.
    const std::int64_t last = pilot && !options_.framesGiven ? kPilotFrameLimit : frames;
    std::int64_t played = 0;
    double gameSeconds = 0;  // of the worlds a quit ended
    for (; played < last && !(pilot && pilot->finished()); ++played) {
        world->Step(options_.dt);
        if (report) report->AfterFrame();
        if (pilot && pilot->TakeQuit()) {
            // The game quit: what a process keeps goes, the files stay, and the game
            // starts again as this run did (the Title, unless --scene named another).
            gameSeconds += world->time().time;
            // The report holds a reference to the world and has to go first. The world goes before
            // ResetAll, so that whatever its teardown leaves in the static state is cleared too,
            // and before make_unique, so that the old and the new world do not exist at once.
            report.reset();
            world.reset();
            StaticState::ResetAll();
            Random::InitState(options_.seed);
            world = std::make_unique<World>();
            AddStandardModules(*world);
            world->module<InputModule>()->AddSource(std::make_unique<PilotInput>(*pilot));
            library.RegisterScenes(*world);
            SceneManager& scenes = world->Get<SceneManager>();
            if (!scenes.LoadSceneImmediate(scene)) {
                std::cerr << fmt::format("cannot start again after the quit: scene \"{}\" did not load\n", scene);
                return 1;
            }
            if (playground) report = std::make_unique<PlaygroundReport>(*world);
        }
    }
    gameSeconds += world->time().time;
    if (pilot && pilot->failed()) {
        if (demo) std::cerr << pilot->failure() << '\n';  // otherwise the log has said it
        // The dump shows the state at the failure; its result is ignored because the exit code is
        // 1 already.
        if (!options_.dumpFile.empty()) WriteDump(*world);
        return 1;
    }
    // Only the frame limit can lead here. A script cut short by --frames is no failure.
    if (pilot && !pilot->finished() && !options_.framesGiven) {
        std::cerr << fmt::format("{}: the script of steps was still at line {} after {} frames\n",
                                 input.string(), pilot->currentLine(), played);
        if (!options_.dumpFile.empty()) WriteDump(*world);
        return 1;
    }
    if (pilot && pilot->finished())
        std::cout << fmt::format("O roteiro {} chegou ao fim no quadro {} ({} s de jogo).\n",
                                 input.filename().string(), played, DecimalPtBr(gameSeconds, 2));

    if (demo)
        std::cout << fmt::format("Fim da demonstração: {} quadros, {} s de jogo.\n", frames,
                                 DecimalPtBr(gameSeconds, 2));
    else
        std::cout << fmt::format("A cena \"{}\" rodou sem janela por {} quadros ({} s de jogo).\n", scene, played,
                                 DecimalPtBr(gameSeconds, 2));
    if (report) report->Summary();
    if (demo)
        std::cout << "Para ver o jogo numa janela, rode ./play num computador com tela; para tirar uma foto da "
                     "tela, rode ./play --screenshot foto.png\n";
    if (!options_.dumpFile.empty() && !WriteDump(*world)) return 1;
    return 0;
}

bool HeadlessRunner::WriteDump(World& world) const {
    std::ofstream out(options_.dumpFile, std::ios::binary | std::ios::trunc);
    out << WorldDump::ToJson(world);
    // Closing flushes the buffer, so the test below also catches a disk that filled up; a file
    // that never opened fails it as well.
    out.close();
    if (!out) {
        std::cerr << "cannot write the dump to " << options_.dumpFile.string() << '\n';
        return false;
    }
    return true;
}

}  // namespace cid
