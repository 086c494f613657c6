/*
 * Runs the game's frames on a desktop and turns the outcome into an exit code. Run picks the mode
 * and hands over to an offscreen loop or a window loop. Both open a drawing surface, make the
 * presenter, fill a world with modules and call Start to read the content and build the first
 * scene. After that each frame is one World::Step, followed by a buffer swap or a finish, and a
 * benchmark takes clock readings around these. The world owns the presenter once it is added as a
 * module, so both loops keep a plain pointer that is good only while the world lives.
 */
#include "app/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "app/FrameStats.h"
#include "app/GameStart.h"
#include "platform/audio/Audio.h"
#include "platform/backends/audio/MixerAudio.h"
#include "platform/speech/EspeakSynth.h"
#include "platform/speech/Speech.h"
#include "platform/backends/egl/EglOffscreen.h"
#include "platform/backends/gl/GlPresenter.h"
#include "platform/backends/gl/Screenshot.h"
#include "platform/backends/sdl/DesktopInput.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/backends/video/FfmpegVideo.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/lifecycle/AppFocus.h"
#include "platform/random/Random.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiModule.h"
#include "platform/video/Video.h"

namespace cid {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The longest frame time a window frame passes on: a frame stalled by a window drag
// or a breakpoint must not throw the game forward.
constexpr double kMaxFrameTime = 0.1;

// The window goes out of the player's sight, or the system is about to put the app away.
bool TakesFocusAway(const SDL_Event& e) {
    // This one is an event type of its own, not a window event, so it is tested apart. The window
    // fields of the event are read only after the type says they are filled in.
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

// How often the two parts of the shadow map were drawn again: the figure that tells
// whether the shadow pass stays cheap.
void PrintShadowDraws(const GlPresenter& presenter, long frames) {
    const ShadowMap::Counts& c = presenter.shadowDraws();
    std::cout << fmt::format("Shadow map over {} frames: still casters drawn {} times, moving casters {} times\n",
                             frames, c.stillDraws, c.movingDraws);
}

}  // namespace

// A variable that is set but empty counts as no display.
bool DesktopRunner::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int DesktopRunner::Run() {
    // The seed and the quality level are set before any world exists, so the first scene is
    // already built with them. A negative quality leaves the level as it is.
    Random::InitState(options_.seed);
    if (options_.quality >= 0) QualitySettings::SetQualityLevel(options_.quality);
    // A screenshot file wins over a benchmark when both are asked for.
    const Mode mode = !options_.screenshotFile.empty() ? Mode::Screenshot
                      : options_.benchFrames > 0       ? Mode::Bench
                                                       : Mode::Play;
    // Real clips wherever pictures are drawn; on the game clock, so pictures of a
    // fixed frame time show the same video frame every run.
    Video::SetBackend(std::make_unique<FfmpegVideo>(options_.videoDir));
    // Play goes to the window even without a display: opening it then fails and gives
    // kNoGraphicsExitCode. Only a benchmark falls back to drawing offscreen.
    const int status = mode == Mode::Screenshot || (mode == Mode::Bench && !HasDisplay()) ? RunOffscreen(mode)
                                                                                          : RunWindow(mode);
    // Both loops have destroyed their world by the time they return, so nothing in it can still be
    // using the clips.
    Video::SetBackend(nullptr);
    return status;
}

// The presenter must have its target before this call, because the interface takes its screen size
// from it. The standard modules must be in the world too. False makes the caller end with status
// 1.
bool DesktopRunner::Start(ContentLibrary& library, World& world, GlPresenter* presenter) {
    LoadGameContent(library, options_.contentDir);
    startup_.Mark("content read");
    if (!options_.inputFile.empty() && !AddInputScript(world, options_.inputFile)) return false;
    const ScreenTarget& target = presenter->target();
    world.module<UiModule>()->SetScreen({target.width, target.height, 96});
    // Scenes are registered first, since the load below finds its scene by name.
    library.RegisterScenes(world);
    // The first scene of the build list unless one is named.
    const std::string scene = !options_.scene.empty()         ? options_.scene
                              : library.buildList().empty() ? std::string()
                                                            : library.buildList().front();
    // The name is empty when none was given and the build list has no scenes; that ends the start
    // here like a failed load.
    if (scene.empty() || !world.Get<SceneManager>().LoadSceneImmediate(scene)) {
        std::cerr << fmt::format("cannot start: scene \"{}\" is not in the build list or did not load\n", scene);
        return false;
    }
    startup_.Mark(fmt::format("scene \"{}\" built", scene));
    return true;
}

int DesktopRunner::RunOffscreen(Mode mode) {
    // Declared before the world, so it is destroyed after it: the presenter inside the world still
    // has its drawing context while it goes away.
    const std::unique_ptr<EglOffscreen> context = EglOffscreen::Create(options_.width, options_.height);
    if (!context) {
        std::cerr << "no OpenGL: cannot draw offscreen on this machine\n";
        return kNoGraphicsExitCode;
    }
    startup_.Mark("offscreen drawing opened");
    std::unique_ptr<GlPresenter> owned = GlPresenter::Create(options_.contentDir);
    if (!owned) return 1;
    GlPresenter* presenter = owned.get();
    presenter->SetTarget(context->target());
    startup_.Mark("shaders and font made");

    ContentLibrary library;
    World world;
    AddStandardModules(world);
    world.AddModule(std::move(owned));
    if (!Start(library, world, presenter)) return 1;

    if (mode == Mode::Screenshot) {
        // At least one step is made even when zero frames are asked for, as the picture has to be
        // drawn by something.
        for (int i = 0; i < std::max(1, options_.frames); ++i) world.Step(options_.dt);
        context->Finish();
        if (!Screenshot::Save(context->target(), options_.screenshotFile)) return 1;
        std::cout << fmt::format("Wrote {} ({} x {}, frame {})\n", options_.screenshotFile.string(), options_.width,
                                 options_.height, world.time().frameCount);
        return 0;
    }

    std::cout << fmt::format("Benchmark offscreen (no display) on {}: {} frames at {} x {} after {} warm-up frames\n",
                             GlPresenter::RendererName(), options_.benchFrames, options_.width, options_.height,
                             kWarmUpFrames);
    FrameStats stats;
    // With 100 benchmark frames the loop runs i from 0 to 129. Measured frame 0 is i = 30, and the
    // split frames are i = 33, 40, 47 and so on: 14 of them, leaving 86 for the frame times.
    for (int i = 0; i < kWarmUpFrames + options_.benchFrames; ++i) {
        const bool split = i >= kWarmUpFrames && IsSplitFrame(i - kWarmUpFrames);
        // Has to come before the step, because the drawing happens inside it; the parts are read
        // back afterwards.
        if (split) presenter->TimeNextParts();
        const auto start = Clock::now();
        world.Step(options_.dt);
        const auto stepped = Clock::now();
        context->Finish();
        const auto finished = Clock::now();
        if (i == 0) startup_.Mark("first frame drawn");
        if (i < kWarmUpFrames) continue;
        if (split) {
            const GlPresenter::DrawParts& parts = presenter->lastParts();
            stats.AddSplit({parts.shadows, parts.pictures, parts.scene, parts.interface});
            continue;
        }
        const double draw = presenter->lastDrawSeconds();
        const double physics = world.time().lastPhysicsSeconds;
        // The step's time includes drawing and physics, so logic is what remains: a step of 14 ms
        // with 5 ms of drawing and 2 ms of physics leaves 7 ms. If the finish then takes 6 ms, the
        // total is 20 ms.
        stats.Add({Seconds(finished - start), Seconds(stepped - start) - draw - physics, physics, draw,
                   Seconds(finished - stepped)});
    }
    stats.Print(std::cout);
    startup_.Print(std::cout);
    PrintShadowDraws(*presenter, kWarmUpFrames + options_.benchFrames);
    return 0;
}

int DesktopRunner::RunWindow(Mode mode) {
    const std::unique_ptr<SdlWindow> window =
        SdlWindow::Open("Cidadela", options_.width, options_.height, mode == Mode::Play);
    if (!window) {
        std::cerr << "no window: no display or no OpenGL 3.3 here\n";
        return kNoGraphicsExitCode;
    }
    startup_.Mark("window opened");
    std::unique_ptr<GlPresenter> owned = GlPresenter::Create(options_.contentDir);
    if (!owned) return 1;
    GlPresenter* presenter = owned.get();
    startup_.Mark("shaders and font made");
    if (mode == Mode::Play) {
        // Without a mixer the game still runs, with no backend set. A benchmark opens neither
        // sound nor voice.
        if (std::unique_ptr<MixerAudio> mixer = MixerAudio::Open()) Audio::SetBackend(std::move(mixer));
        Speech::SetSynth(EspeakSynth::Open());
        startup_.Mark("sound and voice opened");
    }

    // Window size and drawable size can differ on high-density displays, so input is given both,
    // while the interface and the presenter work in pixels.
    const auto resize = [&](UiModule& ui, DesktopInput& input) {
        const glm::ivec2 pixels = window->drawableSize();
        ui.SetScreen({pixels.x, pixels.y, 96});
        input.SetScreen(window->windowSize(), pixels);
        presenter->SetTarget({0, pixels.x, pixels.y});
    };

    int status = 0;
    {
        // The library is declared before the world and so outlives it. The inner scope ends the
        // world before the voice and the mixer are released below.
        ContentLibrary library;
        World world;
        AddStandardModules(world);
        auto ownedInput = std::make_unique<DesktopInput>();
        // The reference is taken before ownership moves to the input module, and the loop passes
        // events through it.
        DesktopInput& input = *ownedInput;
        world.module<InputModule>()->AddSource(std::move(ownedInput));
        world.AddModule(std::move(owned));
        UiModule& ui = *world.module<UiModule>();
        InputFeed& feed = world.module<InputModule>()->feed();
        // Gives the presenter its target, which Start reads.
        resize(ui, input);
        if (!Start(library, world, presenter)) {
            status = 1;
        } else {
            if (mode == Mode::Bench)
                std::cout << fmt::format("Benchmark in a window on {}: {} frames at {} x {} after {} warm-up frames, "
                                         "vsync off\n",
                                         GlPresenter::RendererName(), options_.benchFrames, options_.width,
                                         options_.height, kWarmUpFrames);
            // -1 means no limit: play goes on until the window closes. A benchmark counts its
            // warm-up frames in the limit.
            const long limit = mode == Mode::Bench ? kWarmUpFrames + options_.benchFrames
                               : options_.framesGiven ? options_.frames
                                                      : -1;
            SDL_StartTextInput();
            FrameStats stats;
            bool running = true;
            auto previous = Clock::now();
            for (long frame = 0; running && (limit < 0 || frame < limit); ++frame) {
                // Taken before the events are handled, so their time is part of the frame's total
                // but not of its step.
                const auto start = Clock::now();
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) {
                        // The frame in progress is still stepped and swapped; the loop ends at its
                        // next test.
                        running = false;
                    } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                        // Holding the key sends repeats, which would flip the window back and
                        // forth. F11 never reaches the game's input.
                        if (!e.key.repeat) window->ToggleFullscreen();
                    } else {
                        if (TakesFocusAway(e)) AppFocus::Lose();
                        input.OnEvent(e, feed);
                    }
                }
                // Done every frame, so a drag or a fullscreen switch takes effect before the next
                // step without an event of its own.
                resize(ui, input);
                // Play passes on the measured time since the last frame started: a stall of 250 ms
                // becomes 0.1 s, and the lower bound keeps the step above zero. The first frame
                // has nothing to measure from and uses the fixed time, as a benchmark does
                // throughout.
                const double dt = mode == Mode::Play && frame > 0
                                      ? std::clamp(Seconds(start - previous), 1e-4, kMaxFrameTime)
                                      : options_.dt;
                previous = start;
                const bool split =
                    mode == Mode::Bench && frame >= kWarmUpFrames && IsSplitFrame(frame - kWarmUpFrames);
                if (split) presenter->TimeNextParts();
                const auto stepStart = Clock::now();
                world.Step(dt);
                const auto stepped = Clock::now();
                window->Swap();
                const auto swapped = Clock::now();
                if (frame == 0) startup_.Mark("first frame drawn");
                if (split) {
                    const GlPresenter::DrawParts& parts = presenter->lastParts();
                    stats.AddSplit({parts.shadows, parts.pictures, parts.scene, parts.interface});
                } else if (mode == Mode::Bench && frame >= kWarmUpFrames) {
                    const double draw = presenter->lastDrawSeconds();
                    const double physics = world.time().lastPhysicsSeconds;
                                stats.Add({Seconds(swapped - start), Seconds(stepped - stepStart) - draw - physics, physics,
                               draw, Seconds(swapped - stepped)});
                }
                // A minimised window swaps at once: without a pause it would spin.
                if (window->minimized()) SDL_Delay(16);
            }
            SDL_StopTextInput();
            if (mode == Mode::Bench) {
                stats.Print(std::cout);
                startup_.Print(std::cout);
                PrintShadowDraws(*presenter, limit);
            }
        }
    }
    // The world's sources have stopped their voices; the voice and the mixer can go.
    Speech::SetSynth(nullptr);
    Audio::SetBackend(nullptr);
    return status;
}

}  // namespace cid
