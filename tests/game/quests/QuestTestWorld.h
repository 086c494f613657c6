#pragma once
// A world for the quest, zone and scene-change tests: the standard modules, scenes and
// templates from a few lines of YAML each (the build list in the order they are
// added), a dialogue database from a string, and frame steps of 1/60 s.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"

namespace cid::test {

class QuestTestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    QuestTestWorld() { AddStandardModules(world); }

    // The database is written under a name of its own text: the service reads each
    // file once per process.
    static void UseDatabase(std::string_view yaml) {
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("cid-quests-" + std::to_string(::getpid()));
        const std::string file = "dialogue/db" + std::to_string(std::hash<std::string_view>{}(yaml)) + ".yaml";
        std::filesystem::create_directories(dir / "dialogue");
        if (!std::filesystem::exists(dir / file)) std::ofstream(dir / file) << yaml;
        DialogueManager::SetContentDirectory(dir);
        databaseFile() = file;
    }

    void AddTemplate(std::string_view yaml) {
        ASSERT_NE(library.LoadTemplateFromString(yaml, "template" + std::to_string(++files_) + ".yaml"), nullptr);
    }

    // Adds a scene to the build list; the Dialogue Manager line is added by DialogueScene.
    void AddScene(const std::string& name, std::string_view objects) {
        const std::string text = "scene: " + name + "\nobjects:\n" + std::string(objects);
        ASSERT_NE(library.LoadSceneFromString(text, name + ".yaml"), nullptr) << text;
        buildList_.push_back(name);
        library.SetBuildList(buildList_);
    }

    // Registers the build list and loads `first` at once.
    void Start(const std::string& first) {
        library.RegisterScenes(world);
        ASSERT_TRUE(world.scenes().LoadSceneImmediate(first));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // The object lines of a Dialogue Manager reading the database of UseDatabase.
    static std::string DialogueManagerObject() {
        return "  - name: Dialogue Manager\n    components:\n      - type: DialogueManager\n        databaseFile: " +
               databaseFile() + "\n";
    }

    GameObject& Object(std::string_view name) {
        GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    ContentLibrary library;  // outlives the world: live template references point into it
    World world;

private:
    static std::string& databaseFile() {
        static std::string file = "dialogue/database.yaml";
        return file;
    }
    std::vector<std::string> buildList_;
    int files_ = 0;
};

}  // namespace cid::test
