#pragma once
// A world with the interface modules and a content folder holding a small dialogue
// database, for the tests of the Dialogue Manager and the components around it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/dialogue/DialogueManager.h"
#include "platform/ui/UiTestWorld.h"

namespace cid::test {

inline constexpr const char* kSceneDatabase = R"yaml(
actors:
  Player:
    Display Name: Jogador
  Mei:
    Display Name: Tia Mei
variables:
  Pontos: 0
  Sucata: 0
  Nome: Bia
quests:
  - title: "Boas vindas "
    state: active
    entries:
      - { description: Fale com a tia Mei, state: active }
      - { description: Vá para a casa da tia Mei }
  - title: Reciclagem
    state: active
    entries:
      - { description: Junte sucata, state: success }
      - { description: Leve a sucata ao ferro-velho, state: active }
  - title: Bom vizinho
    entries:
      - { description: "Ajude os vizinhos ([var=Sucata]/4)" }
conversations:
  - id: 1
    title: Conversa
    nodes:
      - id: 0
        speaker: Mei
        text: Olá, [var=Nome]! Você me ajuda?
        links: [1, 2, 3]
      - id: 1
        player: true
        text: Claro!
        script: |
          Quest["Boas vindas "].Entry[1] = "success"
          Quest["Boas vindas "].Entry[2] = "active"
        links: [4]
      - id: 2
        player: true
        text: Só se eu ganhar pontos.
        condition: Variable["Pontos"] >= 10
        links: [4]
      - id: 3
        player: true
        text: Agora não, [var=Ninguem].
      - id: 4
        speaker: Player
        text: Vou para sua casa.
)yaml";

// The folder lives as long as the test process; each process has its own, since test
// processes run side by side.
class SceneContentFolder {
public:
    SceneContentFolder()
        : dir_(std::filesystem::temp_directory_path() / ("cid-dialogue-scene-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "dialogue");
        std::ofstream(dir_ / "dialogue" / "database.yaml") << kSceneDatabase;
    }
    ~SceneContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

class DialogueSceneTest : public testing::Test {
protected:
    void SetUp() override {
        static const SceneContentFolder folder;
        DialogueManager::SetContentDirectory(folder.dir());
    }

    DialogueManager& AddManager(const std::string& databaseFile = "dialogue/database.yaml") {
        GameObject& o = ui.world.CreateObjectUnborn(DialogueManager::kObjectName, nullptr);
        o.AddComponent<DialogueManager>().databaseFile = databaseFile;
        ui.world.Birth(o);
        return *o.GetComponent<DialogueManager>();
    }

    // A click the way a tap makes it: pressed at one input step, released at the next.
    void Click(const std::string& objectName) {
        ui.ui->Click(objectName);
        ui.Step(2);
    }

    UiTestWorld ui;
    World& world = ui.world;
};

}  // namespace cid::test
