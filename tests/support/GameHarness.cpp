/*
 * Sets up a world in a scratch folder, brings YAML content into it, steps it, and reads back
 * sounds, log lines and objects. Text goes through the content library, which keeps the parsed
 * scenes; these then join the scene manager's list or are built straight into the world. A failed
 * load both fails the running test, with the reasons, and returns false. Paths, log, sound record
 * and random numbers are shared by the whole process, so the constructor resets them and two
 * harnesses alive at once would disturb each other.
 */
#include "support/GameHarness.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Application.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/ScriptedInput.h"
#include "platform/ui/UiModule.h"

namespace cid::test {
namespace {

// "scene: Praça" names its text "Praça.yaml" in problems.
std::string FileName(std::string_view yaml) {
    // With no line break, find gives npos and substr takes the whole text as the first line.
    const std::string_view first = yaml.substr(0, yaml.find('\n'));
    const std::size_t colon = first.find(':');
    std::string_view name = colon == std::string_view::npos ? first : first.substr(colon + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    // A first line such as "scene:" leaves no name and gives "content.yaml".
    return std::string(name.empty() ? "content" : name) + ".yaml";
}

// The log's errors since the harness began: what the library wrote about the text.
std::string LoggedErrors() {
    std::string out;
    for (const LogLine& line : Log::Lines())
        if (line.level == LogLevel::Error) out += line.text + "\n";
    return out;
}

}  // namespace

// Paths are set and records cleared before the world exists, so whatever the modules read or log
// while being added already belongs to this harness.
GameHarness::GameHarness() {
    Application::SetConfigPath(dir_ / "config");
    Application::SetPersistentDataPath(dir_ / "data");
    DialogueManager::SetContentDirectory(dir_ / "content");
    Audio::headless()->ClearEvents();
    Log::Clear();
    Random::InitState(0);
    world_ = std::make_unique<World>();
    AddStandardModules(*world_);
}

// The world is reset by hand because members are destroyed only after this body: left to that, its
// last settings would be stored after the wait.
GameHarness::~GameHarness() {
    // Settings stored by a test, or by its objects as they go, are written in the
    // background: into this folder, before it goes.
    world_.reset();
    PlayerPrefs::WaitForWrites();
}

bool GameHarness::Template(std::string_view yaml) {
    if (library_.LoadTemplateFromString(yaml, FileName(yaml))) return true;
    ADD_FAILURE() << "the template does not load:\n" << LoggedErrors();
    return false;
}

// Gives the library's own description, not a copy, or null once the failure has been raised.
// Callers need not report it again.
const SceneDesc* GameHarness::Read(std::string_view yaml, const std::string& file) {
    const SceneDesc* scene = library_.LoadSceneFromString(yaml, file);
    if (!scene) ADD_FAILURE() << "the scene does not load:\n" << LoggedErrors();
    return scene;
}

bool GameHarness::AddScene(std::string_view yaml) { return Register(Read(yaml, FileName(yaml))); }

bool GameHarness::Scene(std::string_view yaml) {
    const SceneDesc* scene = Read(yaml, FileName(yaml));
    // Register turns a null scene into false, and && then stops before scene->name is read.
    return Register(scene) && Enter(scene->name);
}

bool GameHarness::Build(std::string_view yaml) {
    const SceneDesc* scene = Read(yaml, FileName(yaml));
    if (scene) ObjectBuilder::BuildScene(*world_, *scene);
    return scene != nullptr;
}

// A name already in the list keeps its first builder and still counts as success. The builder
// holds the bare pointer and runs at each load of the scene, so the description must live as long
// as the world can load it; library_ is declared before world_ for that reason.
bool GameHarness::Register(const SceneDesc* scene) {
    if (!scene) return false;
    if (world_->Get<SceneManager>().GetBuildIndex(scene->name) < 0)
        world_->Get<SceneManager>().AddScene(scene->name, [scene](World& w) {
            ObjectBuilder::BuildScene(w, *scene);
            return true;
        });
    return true;
}

bool GameHarness::Enter(std::string_view sceneName) {
    if (world_->Get<SceneManager>().LoadSceneImmediate(sceneName)) return true;
    ADD_FAILURE() << "the scene \"" << sceneName << "\" does not load:\n" << LoggedErrors();
    return false;
}

bool GameHarness::AddFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Buffer iterators do not touch the stream's state, so reaching the end is no error here,
    // while a file that did not open still shows as failed.
    if (!in) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    // A template file says so in a top-level key; anything else is read as a scene.
    const bool isTemplate = text.starts_with("template:") || text.find("\ntemplate:") != std::string::npos;
    if (!isTemplate) return Register(Read(text, file.string()));
    if (library_.LoadTemplateFromString(text, file.string())) return true;
    ADD_FAILURE() << "the template does not load:\n" << LoggedErrors();
    return false;
}

bool GameHarness::GameTemplates() {
    // The templates place the character kit's models (the avatars wear its person).
    const std::filesystem::path content(CID_CONTENT_DIR);
    // The templates are loaded only when the models gave no problem.
    return Check(library_.LoadDirectory(content / "models")) && Check(library_.LoadDirectory(content / "templates"));
}

bool GameHarness::GameScenes(std::initializer_list<std::string_view> names) {
    const std::filesystem::path content(CID_CONTENT_DIR);
    // Moves the dialogue content from the harness's own folder to the game's; Database moves it
    // back.
    DialogueManager::SetContentDirectory(content);
    if (!GameTemplates()) return false;
    for (const std::string_view name : names)
        if (!AddFile(content / "scenes" / (std::string(name) + ".yaml"))) return false;
    return true;
}

bool GameHarness::LoadContent(const std::filesystem::path& dir) {
    DialogueManager::SetContentDirectory(dir);
    const std::vector<ContentProblem> problems = library_.LoadDirectory(dir);
    // Runs even when there were problems, so the scenes that did load are listed; the result still
    // tells of the problems.
    library_.RegisterScenes(*world_);
    return Check(problems);
}

// Sets the content directory again because GameScenes or LoadContent may have pointed it
// elsewhere.
void GameHarness::Database(std::string_view yaml) {
    const std::filesystem::path dialogue = dir_ / "content" / ContentLibrary::kDialogueFolder;
    std::filesystem::create_directories(dialogue);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything can read it.
    std::ofstream(dialogue / "database.yaml", std::ios::binary | std::ios::trunc) << yaml;
    DialogueManager::SetContentDirectory(dir_ / "content");
}

bool GameHarness::Input(const std::filesystem::path& script) {
    InputScript loaded;
    std::vector<ContentProblem> errors;
    if (!loaded.Load(script, errors)) {
        // Shows only the first error, and allows for a failed load that lists none.
        ADD_FAILURE() << "the input script does not load: " << (errors.empty() ? "" : errors.front().ToString());
        return false;
    }
    world_->module<InputModule>()->AddSource(std::make_unique<ScriptedInput>(std::move(loaded)));
    return true;
}

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kFrame);
}

// Seconds(0.5) means 30 frames; without the allowance, a sum a hair under 0.5 would bring a 31st.
// It needs game time that moves: at a time scale of 0 the loop would not end, so use Frames there.
void GameHarness::Seconds(double seconds) {
    const double until = world_->time().time + seconds;
    // A frame's game time is a float sum: allow for its rounding.
    while (world_->time().time < until - 1e-6) Frames();
}

// The frame is an absolute count, not a number of frames to add; if it has been reached already,
// nothing runs.
void GameHarness::PlayTo(std::uint64_t frame) {
    while (world_->time().frameCount < frame) Frames();
}

// Checks the count between whole frames, so it can end past n when the last frame runs more than
// one step.
void GameHarness::PhysicsSteps(int n) {
    const auto until = world_->time().fixedStepCount + static_cast<std::uint64_t>(n);
    while (world_->time().fixedStepCount < until) Frames();
}

void GameHarness::Tap(std::string_view objectName) {
    world_->module<UiModule>()->Click(std::string(objectName));
    Frames(2);
}

InputFeed& GameHarness::feed() { return world_->module<InputModule>()->feed(); }

GameObject* GameHarness::Find(std::string_view name) {
    GameObject* o = world_->Find(name);
    if (!o) ADD_FAILURE() << "no active object is named \"" << name << "\"";
    return o;
}

std::size_t GameHarness::Played(std::string_view clip) const {
    const auto& played = Audio::headless()->played();
    // A clip that was never asked for has no entry and counts as 0.
    const auto it = played.find(clip);
    return it == played.end() ? 0 : it->second.plays;
}

std::size_t GameHarness::OneShots(std::string_view clip) const {
    const auto& played = Audio::headless()->played();
    const auto it = played.find(clip);
    return it == played.end() ? 0 : it->second.oneShots;
}

std::vector<std::string> GameHarness::Sounds() const {
    std::vector<std::string> clips;
    for (const AudioEvent& e : Audio::headless()->events())
        if (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot) clips.push_back(e.clip);
    return clips;
}

bool GameHarness::Logged(std::string_view needle) const { return Log::Contains(needle); }

std::vector<std::string> GameHarness::Problems() const {
    std::vector<std::string> lines;
    for (const LogLine& line : Log::Lines())
        if (line.level != LogLevel::Info) lines.push_back(std::string(ToString(line.level)) + ": " + line.text);
    return lines;
}

std::string GameHarness::Dump() { return WorldDump::ToJson(*world_); }

// Gathers all problems into one failure, so a test shows them together; an empty list is success.
bool GameHarness::Check(const std::vector<ContentProblem>& problems) {
    if (problems.empty()) return true;
    std::string all;
    for (const ContentProblem& p : problems) all += p.ToString() + "\n";
    ADD_FAILURE() << "the content has problems:\n" << all;
    return false;
}

}  // namespace cid::test
