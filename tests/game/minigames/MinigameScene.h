#pragma once
// A minigame scene in miniature, played in the game harness with the game's own
// dialogue database: scenes and templates from a few YAML lines, one-finger swipes, the
// unlock list as a menu leaves it, and the sounds asked for (the scenes' sound
// registries hold no sounds, so every request shows in the log).

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/MinigamesManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "support/GameHarness.h"

namespace cid::test {

class MinigameScene : public testing::Test {
protected:
    MinigameScene() {
        std::ifstream database(std::string(CID_CONTENT_DIR) + "/dialogue/database.yaml", std::ios::binary);
        std::stringstream text;
        text << database.rdbuf();
        game.Database(text.str());
        game.AddScene("scene: Fora\nobjects: []\n");
    }

    void Template(const char* yaml) { ASSERT_TRUE(game.Template(yaml)); }
    // Enters the scene (added once per text); its first frame comes with the next Frames.
    void Load(const std::string& yaml) {
        if (!entered_.insert(yaml).second) {
            const std::string first = yaml.substr(0, yaml.find('\n'));
            ASSERT_TRUE(game.Enter(first.substr(first.find(':') + 2)));
            return;
        }
        ASSERT_TRUE(game.Scene(yaml));
    }
    // The player leaving the minigame for another scene.
    void Leave() {
        game.Enter("Fora");
        Frames();
    }

    void Frames(int n = 1) { game.Frames(n); }
    void Seconds(double s) { game.Seconds(s); }

    // A finger that moves by `delta` pixels in one frame, then lifts.
    void Swipe(glm::vec2 delta) {
        const glm::vec2 start(640, 360);
        feed().TouchDown(1, start);
        Frames();
        feed().TouchMove(1, start + delta);
        Frames();
        feed().TouchUp(1, start + delta);
        Frames();
    }
    InputFeed& feed() { return game.feed(); }

    // Unlocks minigame `index` as a menu of five buttons would have it.
    static void Unlocked(int index) {
        NothingUnlocked();
        (*MinigamesManager::unlockedMinigames)[static_cast<std::size_t>(index)] = true;
    }
    // A menu has been shown and nothing is won yet.
    static void NothingUnlocked() {
        MinigamesManager::size = 5;
        MinigamesManager::unlockedMinigames = std::vector<bool>(5, false);
    }

    // How many times the sound was asked for since the test began.
    static int Played(std::string_view sound) {
        const std::string line = "Sound:" + std::string(sound) + " Not Found!";
        int n = 0;
        for (const LogLine& l : Log::Lines()) n += l.text == line ? 1 : 0;
        return n;
    }

    GameObject& Object(std::string_view name) { return *game.Find(name); }
    bool Active(std::string_view name) {
        const GameObject* o = world.Find(name);
        return o && o->activeInHierarchy();
    }

    static constexpr double kFrame = GameHarness::kFrame;

    GameHarness game;
    World& world = game.world();

private:
    std::set<std::string> entered_;
};

}  // namespace cid::test
