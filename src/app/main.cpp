// The cidadela executable: the desktop front end (a window, screenshots, the frame
// benchmark), the headless runner and its demo, content validation and the save-file
// commands.

#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/DesktopRunner.h"
#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/SaveCommands.h"
#include "app/ValidateCommand.h"
#include "app/WindowLibrary.h"
#include "platform/content/ContentCache.h"
#include "platform/core/Application.h"
#include "platform/runtime/SharedLibrary.h"
#include "platform/settings/PlayerPrefs.h"

namespace {

// Runs `entry` of the window's library, which lies beside the executable.
template <typename Entry, typename Options>
int RunInWindowLibrary(const std::filesystem::path& programDir, const char* entry, const Options& options) {
    std::string error;
    // Held until the function returns, because `run` points into the library's code and must not
    // outlive it.
    const auto library = cid::SharedLibrary::Open(programDir / "libcidadela_window.so", error);
    Entry* run = library ? library->template Find<Entry>(entry, error) : nullptr;
    // Reached both when the library did not open and when it lacks `entry`; `error` holds the
    // reason in either case.
    if (!run) {
        std::cerr << "cannot open the window's library: " << error << "\n";
        return cid::DesktopRunner::kNoGraphicsExitCode;
    }
    return run(options);
}

}  // namespace

// Parses everything first, then takes the first mode that applies: save show, save rewrite,
// --validate, video make, --headless, and the desktop when none of these was asked for. The order
// decides when several are given: --validate together with `video make` only validates.
int main(int argc, char** argv) {
    using namespace cid;
    CLI::App app{"Cidadela: a game about citizenship"};
    // None or one: without a subcommand the flags alone choose what runs.
    app.require_subcommand(0, 1);

    RunOptions options;
    bool headless = false;
    bool validate = false;
    app.add_flag("--headless", headless, "Run without a window, deterministically");
    app.add_flag("--validate", validate, "Load every content file and report each problem");
    app.add_option("--content", options.contentDir, "Content directory")->check(CLI::ExistingDirectory);
    app.add_option("--video-dir", options.videoDir, "Folder of the video clips (NAME.webm), for a window or pictures");
    app.add_option("--scene", options.scene,
                   "Scene to play (headless: the built-in demo when absent; desktop: the first of the build list)");
    app.add_option("--demo", options.demo, "Headless demo without --scene: playground (default) or sandbox")
        ->check(CLI::IsMember({"playground", "sandbox"}));
    // The option is kept so that its count can tell a given --frames from the default value, which
    // the number alone cannot.
    auto* frames = app.add_option("--frames", options.frames, "Frames to run")->check(CLI::Range(0, 100000000));
    app.add_option("--dt", options.dt, "Frame time in seconds")->check(CLI::Range(1e-6, 10.0));
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--dump", options.dumpFile, "Write the final state as JSON to this file");
    app.add_option("--input", options.inputFile, "Frame-stamped input script")->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataDir, "Directory for save files");
    app.add_option("--screenshot", options.screenshotFile,
                   "Draw offscreen for --frames frames (10 by default) and write the last one to this PNG file");
    app.add_option("--bench-frames", options.benchFrames, "Play this many frames and print the frame times")
        ->check(CLI::Range(1, 10000000));
    app.add_option("--quality", options.quality,
                   "Graphics quality level to start at: 1 is the settings' BAIXO (no shadows, no smoothing), 3 ALTO")
        ->check(CLI::Range(0, 5));
    std::string size;
    // The text is only checked while parsing; the numbers are read from it further down, once the
    // mode is known.
    app.add_option("--size", size, "Window or picture size in pixels, WIDTHxHEIGHT (1280x720 by default)")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            char end = 0;
            // `%c` catches anything after the height. "1280x720" fills two values and passes,
            // "1280x720p" fills three and fails, and "1280x" fills only one.
            const bool ok = std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) == 2 && w > 0 && h > 0 && w <= 8192 &&
                            h <= 8192;
            // An empty string is how a CLI11 check accepts a value; other text becomes the error
            // message.
            return ok ? std::string() : "expected WIDTHxHEIGHT, each 1..8192, such as 1280x720";
        });

    auto* save = app.add_subcommand("save", "Save-file tools");
    save->require_subcommand(1);
    std::filesystem::path showFile, rewriteIn, rewriteOut;
    auto* show = save->add_subcommand("show", "Print a save file as JSON");
    show->add_option("FILE", showFile)->required();
    auto* rewrite = save->add_subcommand("rewrite", "Read a save file and write it back in this program's layout");
    rewrite->add_option("IN", rewriteIn)->required();
    rewrite->add_option("OUT", rewriteOut)->required();

    auto* video = app.add_subcommand("video", "Educational videos");
    video->require_subcommand(1);
    // Has no size option of its own: the width and height come from the shared --size, copied in
    // before the video is made.
    VideoMakeOptions make;
    auto* makeVideo = video->add_subcommand("make", "Make a video file (WebM) from its script in content/videos/");
    makeVideo->add_option("SCRIPT", make.script)->required()->check(CLI::ExistingFile);
    makeVideo->add_option("OUT", make.out, "The video file to write")->required();
    makeVideo->add_option("--fps", make.fps, "Pictures a second")->check(CLI::Range(1, 60));

    // The macro returns from main on a bad command line and after --help, so the code below sees
    // only fully parsed options.
    CLI11_PARSE(app, argc, argv);
    // Content read once is kept beside the program, so later runs skip parsing it.
    std::error_code noPath;
    // The link names the running executable whatever the current directory is. If it cannot be
    // read, `noPath` is set and `programDir` stays empty.
    const std::filesystem::path programDir = std::filesystem::read_symlink("/proc/self/exe", noPath).parent_path();
    // Skipped when the program's folder is unknown, as a relative path would put the cache in the
    // current directory.
    if (!noPath) ContentCache::SetDirectory(programDir / "content-cache");

    // A subcommand converts to true when it was given. `save` itself needs no test, because it
    // requires one of its own subcommands.
    if (*show) return SaveShow(showFile, std::cout, std::cerr);
    if (*rewrite) return SaveRewrite(rewriteIn, rewriteOut, std::cerr);
    if (validate) return ValidateCommand(options.contentDir, std::cout);
    // The check has already accepted this text, so both reads succeed with values from 1 to 8192.
    // Without --size the options keep their default size.
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height);
    if (*makeVideo) {
        make.contentDir = options.contentDir;
        make.width = options.width;
        make.height = options.height;
        // The type comes from the function's declaration and the symbol from the string, so the
        // two must be renamed together.
        return RunInWindowLibrary<decltype(cid_make_video)>(programDir, "cid_make_video", make);
    }

    // Set before either runner is started. The save tools, validation and video making have
    // returned by now, so --data-dir has no effect on them here.
    if (options.dataDir) Application::SetPersistentDataPath(*options.dataDir);
    options.framesGiven = frames->count() > 0;
    if (headless) {
        // A headless run leaves the player's own settings alone: it keeps its settings
        // in the folder it was given, beside the saves, or only in memory.
        if (options.dataDir)
            Application::SetConfigPath(*options.dataDir);
        else
            PlayerPrefs::KeepInMemory(true);
        // This path does not go through RunInWindowLibrary, so a headless run does not need that
        // library to open.
        return HeadlessRunner(options).Run();
    }
    // `framesGiven` must be settled before this line: `--screenshot a.png` alone takes the short
    // default, while adding `--frames 3` keeps the 3.
    if (!options.screenshotFile.empty() && !options.framesGiven) options.frames = DesktopRunner::kScreenshotFrames;
    return RunInWindowLibrary<decltype(cid_run_desktop)>(programDir, "cid_run_desktop", options);
}
