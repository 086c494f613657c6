// The cidadela executable: the headless runner and its demo, content validation and
// the save-file commands.

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/ValidateCommand.h"
#include "game/save/SaveCommands.h"
#include "platform/core/Application.h"

int main(int argc, char** argv) {
    using namespace cid;
    CLI::App app{"Cidadela: a game about citizenship"};
    app.require_subcommand(0, 1);

    RunOptions options;
    bool headless = false;
    bool validate = false;
    app.add_flag("--headless", headless, "Run without a window, deterministically");
    app.add_flag("--validate", validate, "Load every content file and report each problem");
    app.add_option("--content", options.contentDir, "Content directory")->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "Scene to play (the built-in demo when absent)");
    app.add_option("--demo", options.demo, "Headless demo without --scene: playground (default) or sandbox")
        ->check(CLI::IsMember({"playground", "sandbox"}));
    auto* frames = app.add_option("--frames", options.frames, "Frames to run")->check(CLI::Range(0, 100000000));
    app.add_option("--dt", options.dt, "Frame time in seconds")->check(CLI::Range(1e-6, 10.0));
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--dump", options.dumpFile, "Write the final state as JSON to this file");
    app.add_option("--input", options.inputFile, "Frame-stamped input script")->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataDir, "Directory for save files");

    auto* save = app.add_subcommand("save", "Save-file tools");
    save->require_subcommand(1);
    std::filesystem::path showFile, rewriteIn, rewriteOut;
    auto* show = save->add_subcommand("show", "Print a save file as JSON");
    show->add_option("FILE", showFile)->required();
    auto* rewrite = save->add_subcommand("rewrite", "Read a save file and write it back in this program's layout");
    rewrite->add_option("IN", rewriteIn)->required();
    rewrite->add_option("OUT", rewriteOut)->required();

    CLI11_PARSE(app, argc, argv);

    if (*show) return SaveShow(showFile, std::cout, std::cerr);
    if (*rewrite) return SaveRewrite(rewriteIn, rewriteOut, std::cerr);
    if (validate) return ValidateCommand(options.contentDir, std::cout);

    if (options.dataDir) Application::SetPersistentDataPath(*options.dataDir);
    options.framesGiven = frames->count() > 0;
    if (!headless) std::cout << "This build has no desktop front end yet: playing headless.\n";
    return HeadlessRunner(options).Run();
}
