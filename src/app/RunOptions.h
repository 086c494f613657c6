#pragma once
// What the command line asked the executable to do.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cid {

struct RunOptions {
    std::filesystem::path contentDir = CID_CONTENT_DIR;
    std::string scene;  // empty: the built-in demo (headless) or the first scene of the build list (desktop)
    std::string demo = "playground";  // the headless demo without --scene: "playground" or "sandbox"
    int frames = 600;
    bool framesGiven = false;  // --frames was on the command line (a window otherwise plays until closed)
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 0;
    std::filesystem::path dumpFile;
    std::filesystem::path inputFile;
    std::optional<std::filesystem::path> dataDir;

    // Desktop front end.
    std::filesystem::path screenshotFile;  // set: draw `frames` frames offscreen and write this PNG
    int benchFrames = 0;                   // more than 0: play this many frames and print their times
    int quality = -1;                      // 0 or more: the graphics quality level to start at
    int width = 1280;                      // the window's or the picture's size in pixels
    int height = 720;
    std::filesystem::path videoDir = CID_VIDEO_DIR;  // the clips the build made (NAME.webm)
};

}  // namespace cid
