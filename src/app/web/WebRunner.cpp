/*
 * Runs the game in the page, one browser frame at a time. Start builds the canvas, the sound and
 * the world, loads a scene and hands Frame to the browser, then returns. Each Frame passes on the
 * waiting input, fits the interface to the canvas and steps the world by the time since the last
 * one. The state lives in one static holder, so it outlasts Start, and the query functions read it
 * from there, giving an empty answer when no game runs.
 */
#include "app/web/WebRunner.h"

#include <algorithm>
#include <iostream>

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include "app/GameStart.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/backends/audio/MixerAudio.h"
#include "platform/backends/gl/GlPresenter.h"
#include "platform/backends/sdl/DesktopInput.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebSpeechAudio.h"
#include "platform/backends/web/WebVideo.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/lifecycle/AppFocus.h"
#include "platform/render/Camera.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/video/Video.h"

namespace cid {
namespace {

// The longest frame time passed on: a tab in the background gets no frames, and its
// return must not throw the game forward.
constexpr double kMaxFrameTime = 0.1;

}  // namespace

// The world owns the presenter and the input source; the two bare pointers only reach into it. The
// canvas is declared first and so destroyed last, after everything that draws on it.
struct WebRunner::State {
    std::unique_ptr<WebCanvas> canvas;
    ContentLibrary library;
    World world;
    GlPresenter* presenter = nullptr;
    DesktopInput* input = nullptr;
    double previous = 0;
    long frames = 0;
};

std::unique_ptr<WebRunner::State>& WebRunner::Running() {
    static std::unique_ptr<State> state;
    return state;
}

bool WebRunner::Start(const std::string& contentDir, const std::string& scene, const std::string& script) {
    auto state = std::make_unique<State>();
    state->canvas = WebCanvas::Open("Cidadela");
    if (!state->canvas) return false;
    std::unique_ptr<GlPresenter> presenter = GlPresenter::Create(contentDir);
    if (!presenter) return false;
    state->presenter = presenter.get();
    // The page starts the game from a tap, so the browser lets it make sound; lines are
    // read by the browser's voice, whether or not there is a sound device.
    std::unique_ptr<AudioBackend> sound = MixerAudio::Open();
    if (!sound) sound = std::make_unique<HeadlessAudio>();
    Audio::SetBackend(std::make_unique<WebSpeechAudio>(std::move(sound)));
    Video::SetBackend(std::make_unique<WebVideo>());

    World& world = state->world;
    AddStandardModules(world);
    auto input = std::make_unique<DesktopInput>();
    state->input = input.get();
    world.module<InputModule>()->AddSource(std::move(input));
    world.AddModule(std::move(presenter));
    if (!script.empty() && !AddInputScript(world, script)) return false;
    Running() = std::move(state);
    Frame(Running().get());  // sizes the interface before the scene is built

    LoadGameContent(Running()->library, contentDir);
    Running()->library.RegisterScenes(world);
    const auto& list = Running()->library.buildList();
    // A scene asked for by name wins over the first of the build list; with neither, the name
    // stays empty and the start fails.
    const std::string first = !scene.empty() ? scene : list.empty() ? std::string() : list.front();
    if (first.empty() || !world.Get<SceneManager>().LoadSceneImmediate(first)) {
        std::cerr << fmt::format("cannot start: scene \"{}\" is not in the build list or did not load\n", first);
        Running().reset();
        return false;
    }
    // A page out of sight (another tab, the phone's home screen, the tab closing) gets
    // no more frames and may be ended without another word: a save still waiting for
    // its moment is written at once.
    emscripten_set_visibilitychange_callback(nullptr, false, [](int, const EmscriptenVisibilityChangeEvent* e, void*) {
        if (e->hidden) AppFocus::Lose();
        return EM_FALSE;
    });
    // With the count at zero the first frame takes a fixed 1/60 s, so the time spent loading is
    // not played.
    Running()->frames = 0;
    Running()->previous = emscripten_get_now();
    // A rate of 0 leaves the pace to the browser's own frames, and the last 0 makes this call
    // return at once. Frame keeps using this State, so the holder must not be reset while the loop
    // runs.
    emscripten_set_main_loop_arg(&WebRunner::Frame, Running().get(), 0, 0);
    return true;
}

void WebRunner::Frame(void* opaque) {
    State& s = *static_cast<State*>(opaque);
    UiModule& ui = *s.world.module<UiModule>();
    InputFeed& feed = s.world.module<InputModule>()->feed();
    SDL_Event e;
    while (SDL_PollEvent(&e)) s.input->OnEvent(e, feed);
    // The canvas is brought to the page's size first, as the sizes read next go to the interface,
    // the input and the presenter, which have to agree.
    s.canvas->FollowPage();
    const glm::ivec2 pixels = s.canvas->drawableSize();
    ui.SetScreen({pixels.x, pixels.y, 96});
    s.input->SetScreen(s.canvas->windowSize(), pixels);
    s.presenter->SetTarget({0, pixels.x, pixels.y});
    // True for the call Start makes before loading: sizes are set, nothing is stepped or counted.
    if (s.world.Get<SceneManager>().activeSceneIndex() < 0) return;
    const double now = emscripten_get_now();
    // Milliseconds to seconds, kept between 0.0001 and 0.1: a gap of 16 ms gives 0.016, one of 5 s
    // only 0.1, and two calls at the same instant still move time on.
    const double dt = s.frames > 0 ? std::clamp((now - s.previous) / 1000.0, 1e-4, kMaxFrameTime) : 1.0 / 60.0;
    s.previous = now;
    s.world.Step(dt);
    ++s.frames;
}

long WebRunner::frames() { return Running() ? Running()->frames : 0; }

const char* WebRunner::sceneName() {
    return Running() ? Running()->world.Get<SceneManager>().activeSceneName().c_str() : "";
}

bool WebRunner::CenterOf(const char* name, float& x, float& y) {
    if (!Running()) return false;
    State& s = *Running();
    GameObject* object = s.world.Find(name);
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    glm::vec2 p;
    if (!rect || !s.world.module<UiModule>()->ScreenCenter(*rect, p)) return false;
    // Pixels with y up to CSS pixels with y down.
    const glm::vec2 scale = glm::vec2(s.canvas->windowSize()) / glm::vec2(s.canvas->drawableSize());
    // On a 2000 x 1000 drawable shown at 1000 x 500, the point (1500, 800) becomes x = 750 and y =
    // (1000 - 800) * 0.5 = 100.
    x = p.x * scale.x;
    y = (static_cast<float>(s.canvas->drawableSize().y) - p.y) * scale.y;
    return true;
}

bool WebRunner::SliderValue(const char* name, float& value) {
    GameObject* object = Running() ? Running()->world.Find(name) : nullptr;
    const Slider* slider = object ? object->GetComponent<Slider>() : nullptr;
    if (!slider) return false;
    value = slider->value();
    return true;
}

// Lends the component's own string, which is good only until the text changes or the object goes;
// a caller that keeps it must copy it.
const std::string* WebRunner::TextOf(const char* name) {
    GameObject* object = Running() ? Running()->world.Find(name) : nullptr;
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? &text->text : nullptr;
}

bool WebRunner::PositionOfTagged(const char* tag, glm::vec3& position) {
    GameObject* object = Running() ? Running()->world.FindWithTag(tag) : nullptr;
    if (!object) return false;
    position = object->transform().position();
    return true;
}

bool WebRunner::CameraSize(const char* name, float& size) {
    GameObject* object = Running() ? Running()->world.Find(name) : nullptr;
    const Camera* camera = object ? object->GetComponent<Camera>() : nullptr;
    if (!camera) return false;
    size = camera->orthographicSize;
    return true;
}

}  // namespace cid
