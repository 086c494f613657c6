#pragma once
// Runs the game without a window, deterministically: a fixed frame time, a seeded
// random generator and, optionally, scripted input. Plays one scene, or a built-in
// demo when none is named: the playground walked by its input script, with the
// player's statistics printed as they change (the default), or the physics sandbox of
// the runtime's showcase (its own content folder, kShowcaseFolder in the content).

#include <cstdint>
#include <filesystem>

#include "app/RunOptions.h"

namespace cid {

class World;

class HeadlessRunner {
public:
    static constexpr const char* kPlaygroundScene = "Playground";
    static constexpr int kPlaygroundFrames = 600;
    static constexpr const char* kSandboxScene = "Sandbox";
    static constexpr const char* kShowcaseFolder = "showcase";
    static constexpr int kSandboxFrames = 300;
    // A script of steps runs at most this long without --frames: two hours of game time.
    static constexpr std::int64_t kPilotFrameLimit = 2LL * 60 * 60 * 60;

    explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

private:
    bool WriteDump(World& world) const;

    RunOptions options_;
};

}  // namespace cid
