#pragma once
// One game world for tests, driven the way the headless runner drives the game: the
// standard modules, a fixed frame of 1/60 s, random numbers seeded with 0, saves and
// settings in a folder of the harness's own, the sound record and the log read from
// the harness's start.
//
//   GameHarness game;
//   game.Scene(R"(scene: Praça
//   objects:
//     - name: Avatar
//       tag: Player)");
//   game.Seconds(2);
//   game.Tap("Action Button");
//   EXPECT_EQ(game.Played("coin"), 1u);
//
// Content with problems fails the running test (each problem shows) and gives false.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {

class GameHarness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    World& world() { return *world_; }
    ContentLibrary& library() { return library_; }
    // The harness's own folder; saves go to data/ and settings to config/ in it.
    const std::filesystem::path& folder() const { return dir_.Path(); }

    // A template from YAML text; later scenes and templates can place it.
    bool Template(std::string_view yaml);
    // A scene from YAML text, added to the build list under its name (once).
    bool AddScene(std::string_view yaml);
    // Adds the scene and loads it as a scene change does (no frame runs).
    bool Scene(std::string_view yaml);
    // Builds the scene's objects into the world beside what is there (no scene change).
    bool Build(std::string_view yaml);
    // Loads a scene of the build list now.
    bool Enter(std::string_view sceneName);
    // A scene or template file; a scene joins the build list under its name.
    bool AddFile(const std::filesystem::path& file);
    // Every template and model of the game's content folder, for scenes to place (`instance:`).
    bool GameTemplates();
    // The game as it ships: its dialogue database, its templates and these of its scenes
    // in the build list, for Enter to load.
    bool GameScenes(std::initializer_list<std::string_view> names);
    // A content folder: its templates, scenes and build list, and its dialogue database.
    bool LoadContent(const std::filesystem::path& dir);
    // The dialogue database a Dialogue Manager made from now on reads.
    void Database(std::string_view yaml);
    // Plays an input script file as the world's input.
    bool Input(const std::filesystem::path& script);

    void Frames(int n = 1);
    // Frames until at least `seconds` more of game time have passed.
    void Seconds(double seconds);
    // Frames until the frame count reaches `frame`.
    void PlayTo(std::uint64_t frame);
    // Frames until `n` more physics steps have run.
    void PhysicsSteps(int n);

    // A finger pressed on the named interface element and lifted a frame later,
    // through the normal hit test; both frames run.
    void Tap(std::string_view objectName);
    // Touches, keys and axes for the next input step to read.
    InputFeed& feed();

    // The first active object with this name, or null (a failure of the test).
    GameObject* Find(std::string_view name);
    template <typename T>
    T* Get(std::string_view objectName) {
        GameObject* o = Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Requests to play a clip since the harness began: by a source, and as a one-shot.
    std::size_t Played(std::string_view clip) const;
    std::size_t OneShots(std::string_view clip) const;
    // Every clip asked to play or play once, in order (the latest ten thousand).
    std::vector<std::string> Sounds() const;
    // True when some log line since the harness began contains `needle`.
    bool Logged(std::string_view needle) const;
    // The warning and error lines of the log, "level: text".
    std::vector<std::string> Problems() const;
    // The world's state as the runner's --dump writes it.
    std::string Dump();

private:
    const SceneDesc* Read(std::string_view yaml, const std::string& file);
    bool Register(const SceneDesc* scene);
    bool Check(const std::vector<ContentProblem>& problems);

    ScratchDir dir_;
    ContentLibrary library_;  // outlives the world: live template references point into it
    std::unique_ptr<World> world_;
};

}  // namespace cid::test
