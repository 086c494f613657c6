#pragma once
// The game on a desktop: a window that draws, sounds and takes mouse, touch and keys,
// playing a scene with the measured frame time until the window closes. Two other
// ways to run the same frames:
//   --screenshot FILE   draws offscreen (no display needed) at a fixed frame time and
//                       writes the last frame as a PNG;
//   --bench-frames N    plays N frames at a fixed frame time, in a window where there
//                       is a display (vsync off) and offscreen otherwise, and prints
//                       the frame-time percentiles and where the time went: the
//                       drawing's split between pictures, scene and interface, and
//                       the time of each step of the start to the first frame drawn.

#include "app/RunOptions.h"
#include "app/StartupSteps.h"

namespace cid {

class ContentLibrary;
class GlPresenter;
class World;

class DesktopRunner {
public:
    explicit DesktopRunner(RunOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

    static constexpr int kScreenshotFrames = 10;
    static constexpr int kWarmUpFrames = 30;
    // No display and no offscreen OpenGL: nothing could be drawn at all.
    static constexpr int kNoGraphicsExitCode = 3;

private:
    enum class Mode { Play, Screenshot, Bench };
    static bool HasDisplay();
    // Loads the content, makes the world's modules and loads the first scene.
    bool Start(ContentLibrary& library, World& world, GlPresenter* presenter);
    int RunWindow(Mode mode);
    int RunOffscreen(Mode mode);

    // Whether the measured frame `frame` (from 0 after the warm-up) has its drawing
    // split instead of its time counted: one in seven, an odd period, so the split
    // frames take turns with the pictures drawn every other frame.
    static bool IsSplitFrame(long frame) { return frame % 7 == 3; }

    RunOptions options_;
    StartupSteps startup_;
};

}  // namespace cid
