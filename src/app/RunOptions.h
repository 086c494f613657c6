#pragma once
// What the command line asked the executable to do.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cid {

struct RunOptions {
    std::filesystem::path contentDir = CID_CONTENT_DIR;
    std::string scene;                // empty: the built-in demo
    std::string demo = "playground";  // the headless demo without --scene: "playground" or "sandbox"
    int frames = 600;
    bool framesGiven = false;  // --frames was on the command line
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 0;
    std::filesystem::path dumpFile;
    std::filesystem::path inputFile;
    std::optional<std::filesystem::path> dataDir;
};

}  // namespace cid
