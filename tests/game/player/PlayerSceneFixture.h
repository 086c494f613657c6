#pragma once
// A city scene in miniature for the player statistics and their status display: the
// dialogue service, a sound registry, the avatar, the script functions and
// "Main Canvas" with its totals, change labels, level texts and two level bars.

#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/player/TextFadeOut.h"
#include "game/player/UIPlayerValues.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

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

class PlayerSceneTest : public testing::Test, public GameHarness {
protected:
    PlayerSceneTest() { Database(kPlayerDatabase); }

    // Registers a city scene with bars of `barMax` steps under `name`.
    void AddCity(const std::string& name, const std::string& barMax = "10") {
        ASSERT_TRUE(AddScene(fmt::format(kCityScene, name, barMax)));
    }
    // Loads a city and runs its first frame.
    void EnterCity(const std::string& name, const std::string& barMax = "10") {
        if (world().Get<SceneManager>().GetBuildIndex(name) < 0) AddCity(name, barMax);
        ASSERT_TRUE(Enter(name));
        Frames();
    }
    // Long enough for any fill and fade of these tests to end.
    void Settle() { Frames(600); }

    PlayerManagerScript& avatar() { return *Get<PlayerManagerScript>("Avatar"); }
    UIPlayerValues& display() { return *Get<UIPlayerValues>("Main Canvas"); }
    Text& text(std::string_view object) { return *Get<Text>(object); }
    int bar(std::string_view object = "Bar") { return static_cast<int>(Get<Slider>(object)->value()); }
    static void RunLua(const std::string& script) {
        ScriptedAction action;
        action.luaScript = script;
        Dialogue::Run(action);
    }
    static double Variable(std::string_view name) { return Dialogue::GetVariable(name).AsNumber(); }
};

}  // namespace cid::test
