// Loads the input as save slot 0 from a title screen, the way a player's tap does: the
// file is read and checked, the state goes into its owners, the saved scene is built
// and the dialogue state applied before its first frame, and the game plays on a few
// frames (its quest tracker, spawner, coins and used-spot memory reading what was
// loaded). Whatever the input, a refused file leaves the title and every owner as they
// were, and an accepted one opens its scene; never a crash or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/quests/QuestManager.h"
#include "game/save/LoadData.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Application.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"
#include "platform/xml/XMLOp.h"

namespace {

constexpr const char* kAvatar = R"(template: Avatar
tag: Player
components:
  - type: PlayerManagerScript
  - type: ChangeSkinScript
    maleSprites: [a, b]
    femaleSprites: [c]
children:
  - {name: Roupa 0, components: [{type: SkinMesh}]}
  - {name: Roupa 1, active: false, components: [{type: SkinMesh}]}
)";

constexpr const char* kTitle = R"(scene: Title
objects:
  - {name: Dialogue Manager, components: [{type: DialogueManager}]}
  - {name: SaveManager, components: [{type: SaveData}, {type: LoadData}]}
)";

// A walkable scene with everything a load feeds: the avatar's place, coins, tracked
// quests and a group of used spots.
std::string Walkable(const char* name) {
    return std::string("scene: ") + name + R"(
objects:
  - {name: Dialogue Manager, components: [{type: DialogueManager}]}
  - {name: SaveManager, components: [{type: SaveData}]}
  - name: Spawner
    components:
      - {type: PlayerSpawnerScript, playerMale: Avatar, playerFemale: Avatar, initialPosition: [1, 0, 1]}
  - {name: Game Manager, tag: GameManager, components: [{type: ChangeSceneScript}]}
  - {name: Tracker, components: [{type: QuestManager}]}
  - {name: Moeda (1)}
  - {name: Moeda (2)}
  - name: Pontos
    components: [{type: CityTriggersPersist}]
    children:
      - {name: Papel}
      - {name: Lixo, active: false}
)";
}

cid::ContentLibrary& Library() {
    static cid::ContentLibrary* library = [] {
        auto* l = new cid::ContentLibrary;
        const std::string city = Walkable("City"), house = Walkable("AuntHouse");
        if (!l->LoadTemplateFromString(kAvatar, "Avatar.yaml") || !l->LoadSceneFromString(kTitle, "Title.yaml") ||
            !l->LoadSceneFromString(city, "City.yaml") || !l->LoadSceneFromString(house, "AuntHouse.yaml")) {
            std::fprintf(stderr, "the load flow's scenes do not load\n");
            std::abort();
        }
        return l;
    }();
    return *library;
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cid::Log::SetEcho(false);
    char folder[] = "/tmp/cidadela-load-fuzz-XXXXXX";
    if (!::mkdtemp(folder)) Fail("no folder for the saves");
    cid::Application::SetPersistentDataPath(folder);
    cid::Application::SetConfigPath(std::filesystem::path(folder) / "config");
    cid::DialogueManager::SetContentDirectory(CID_CONTENT_DIR);
    Library();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cid::StaticState::ResetAll();
    {
        std::ofstream(cid::XMLOp::DataPath(cid::SaveDataFile::FileName(0)), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        cid::World world;
        cid::AddStandardModules(world);
        cid::SceneManager& scenes = world.Get<cid::SceneManager>();
        for (const char* name : {"Title", "City", "AuntHouse"}) {
            const cid::SceneDesc* scene = Library().FindScene(name);
            scenes.AddScene(name, [scene](cid::World& w) {
                cid::ObjectBuilder::BuildScene(w, *scene);
                return true;
            });
        }
        if (!scenes.LoadSceneImmediate("Title")) Fail("the title does not load");
        world.Step(1.0 / 60);
        cid::PlayerManagerScript::ChangeMoneyStatic(7);
        const std::optional<std::string> dialogue = cid::Dialogue::SaveString();
        cid::LoadData* loader = world.FindObjectOfType<cid::LoadData>();
        if (!loader) Fail("the title has no loader");
        const bool loading = loader->Load(0);
        for (int frame = 0; frame < cid::SceneManager::kBackgroundLoadFrames + 12; ++frame) world.Step(1.0 / 60);
        if (!loading) {
            if (scenes.activeSceneName() != "Title") Fail("a refused save changed the scene");
            if (cid::PlayerManagerScript::GetMoney() != 7 || !cid::QuestManager::activeQuestsName.empty() ||
                !cid::CollectsPersist::getItens.empty() || cid::Dialogue::SaveString() != dialogue)
                Fail("a refused save changed the game");
        } else {
            std::string error;
            const std::optional<cid::SaveDataFile> record = cid::XMLOp::FromXml<cid::SaveDataFile>(
                std::string_view(reinterpret_cast<const char*>(data), size), error);
            if (!record) Fail("a save the reader refuses was loaded");
            if (scenes.activeSceneIndex() != record->SceneID) Fail("an accepted save did not open its scene");
        }
        (void)cid::WorldDump::Hash(world);
        cid::XMLOp::WaitForWrites();
    }
    cid::Log::Clear();
    return 0;
}
