#pragma once
// Runs the game without a window, deterministically: a fixed frame time, a seeded
// random generator and, optionally, scripted input. Plays one scene, or the built-in
// demo when none is named.

#include "app/RunOptions.h"

namespace cid {

class World;

class HeadlessRunner {
public:
    explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

private:
    bool LoadInput(World& world) const;
    bool WriteDump(World& world) const;

    RunOptions options_;
};

}  // namespace cid
