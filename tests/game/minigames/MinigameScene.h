#pragma once
// A minigame scene in miniature for the minigame tests: a world with the standard
// modules, the game's dialogue database, scenes and templates from a few YAML lines,
// frames at 60 a second, one-finger touches, and the sounds asked for (the scenes'
// sound registries hold no sounds, so every request shows in the log).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/MinigamesManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneManager.h"

namespace cid::test {

class MinigameScene : public testing::Test {
protected:
    MinigameScene() {
        DialogueManager::SetContentDirectory(CID_CONTENT_DIR);
        AddStandardModules(world);
        Log::Clear();
    }

    void Template(const char* yaml) { ASSERT_NE(library.LoadTemplateFromString(yaml, "template.yaml"), nullptr); }
    // Builds the scene now (again, when the same text was loaded before); its first
    // frame comes with the next Frames.
    void Load(const std::string& yaml) {
        const SceneDesc*& scene = scenes_[yaml];
        if (!scene) scene = library.LoadSceneFromString(yaml, "scene.yaml");
        ASSERT_NE(scene, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        ObjectBuilder::BuildScene(world, *scene);
    }
    // The player leaving the minigame: every scene object goes.
    void Leave() {
        world.UnloadSceneObjects();
        world.Step(kFrame);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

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
    InputFeed& feed() { return world.module<InputModule>()->feed(); }

    // Unlocks minigame `index` as a menu of five buttons would have it.
    static void Unlocked(int index) {
        MinigamesManager::size = 5;
        MinigamesManager::unlockedMinigames = std::vector<bool>(5, false);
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

    GameObject& Object(std::string_view name) {
        GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool Active(std::string_view name) {
        const GameObject* o = world.Find(name);
        return o && o->activeInHierarchy();
    }

    static constexpr double kFrame = 1.0 / 60.0;

    std::map<std::string, const SceneDesc*> scenes_;
    ContentLibrary library;  // outlives the world: live template references point into it
    World world;
};

}  // namespace cid::test
