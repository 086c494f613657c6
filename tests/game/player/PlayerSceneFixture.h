#pragma once
// A city scene in miniature for the player statistics and their status display: the
// dialogue service, a sound registry, the avatar, the script functions and
// "Main Canvas" with its totals, change labels, level texts and two level bars.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/TextFadeOut.h"
#include "game/player/UIPlayerValues.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/io/ScratchDir.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cid::test {

inline constexpr std::string_view kPlayerDatabase = R"(
actors:
  Player:
    Display Name: Jogador
variables:
  Pontos: 0
  Moedas: 0
  Nome: ""
)";

// {0}: scene name, {1}: the level bars' maximum.
inline constexpr std::string_view kCityScene = R"(scene: {0}
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Audio Manager
    components:
      - type: AudioManager
        sounds:
          - {{name: Coin, clip: coin}}
          - {{name: Levelup, clip: levelup}}
  - name: Avatar
    tag: Player
    components:
      - type: OverrideActorName
        actor: Player
      - type: PlayerManagerScript
  - name: Stats
    components:
      - type: DialogUpdatePlayerStats
  - name: Main Canvas
    components:
      - type: Canvas
      - type: UIPlayerValues
        scoreUpdate: Score Label
        moneyUpdate: Money Label
        scoreValues: [Score, Score Shadow]
        moneyValues: [Money]
        playerLevel: [Level]
        playerLevelProgress: [Bar, Bar Copy]
        playerName: Name
    children:
      - name: Score Label
        components:
          - type: Text
            color: [1, 0.8, 0, 1]
          - type: TextFadeOut
      - name: Money Label
        components:
          - type: Text
          - type: TextFadeOut
      - name: Score
        components: [{{type: Text}}]
      - name: Score Shadow
        components: [{{type: Text}}]
      - name: Money
        components: [{{type: Text}}]
      - name: Level
        components: [{{type: Text}}]
      - name: Name
        components: [{{type: Text}}]
      - name: Bar
        components:
          - type: Slider
            maxValue: {1}
            wholeNumbers: true
      - name: Bar Copy
        components:
          - type: Slider
            maxValue: {1}
            wholeNumbers: true
)";

class PlayerSceneTest : public testing::Test {
protected:
    PlayerSceneTest() {
        Application::SetConfigPath(settings_.Path());
        DialogueManager::SetContentDirectory(ContentFolder());
        Audio::headless()->ClearEvents();
        Log::Clear();
    }

    // Registers a city scene with bars of `barMax` steps under `name`.
    void AddCity(const std::string& name, const std::string& barMax = "10") {
        const SceneDesc* scene = library_.LoadSceneFromString(fmt::format(kCityScene, name, barMax), name + ".yaml");
        ASSERT_NE(scene, nullptr);
        world.Get<SceneManager>().AddScene(name, [scene](World& w) {
            ObjectBuilder::BuildScene(w, *scene);
            return true;
        });
    }
    // Loads a city and runs its first frame.
    void EnterCity(const std::string& name, const std::string& barMax = "10") {
        if (world.Get<SceneManager>().GetBuildIndex(name) < 0) AddCity(name, barMax);
        ASSERT_TRUE(world.Get<SceneManager>().LoadSceneImmediate(name));
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // Long enough for any fill and fade of these tests to end.
    void Settle() { Step(600); }

    PlayerManagerScript& avatar() { return *world.Find("Avatar")->GetComponent<PlayerManagerScript>(); }
    UIPlayerValues& display() { return *world.Find("Main Canvas")->GetComponent<UIPlayerValues>(); }
    Text& text(std::string_view object) { return *world.Find(object)->GetComponent<Text>(); }
    int bar(std::string_view object = "Bar") {
        return static_cast<int>(world.Find(object)->GetComponent<Slider>()->value());
    }
    std::size_t played(std::string_view clip) const {
        return Audio::headless()->Count(AudioEvent::Kind::Play, clip);
    }
    static void RunLua(const std::string& script) {
        ScriptedAction action;
        action.luaScript = script;
        Dialogue::Run(action);
    }
    static double Variable(std::string_view name) { return Dialogue::GetVariable(name).AsNumber(); }

private:
    // Written once per test process and removed with it; processes run side by side, so
    // each has its own.
    class ContentDir {
    public:
        ContentDir()
            : dir_(std::filesystem::temp_directory_path() / ("cid-player-content-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(dir_ / "dialogue");
            std::ofstream(dir_ / "dialogue" / "database.yaml") << kPlayerDatabase;
        }
        ~ContentDir() {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
        const std::filesystem::path& path() const { return dir_; }

    private:
        std::filesystem::path dir_;
    };
    static const std::filesystem::path& ContentFolder() {
        static const ContentDir dir;
        return dir.path();
    }

    ScratchDir settings_;
    ContentLibrary library_;  // outlives the world built from it

protected:
    World world;
};

}  // namespace cid::test
