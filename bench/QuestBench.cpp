// A quest town of 40 NPCs with conversation zones, 20 doors, 100 action spots and five
// quest-state managers on its "GameManager":
// - the reaction to one entry change: the tracker tells every manager, they retag and
//   the minimap rebuilds its objective and chat icons, then the frame that follows;
// - the steady frame with nothing changing, the avatar standing by an NPC who turns to
//   face it (and the frame's heap allocations);
// - a scene change to a second copy of the town (unload and build; the YAML is parsed
//   once, when the library loads).
//
// Targets: the reaction under 1 ms, the steady frame under 0.3 ms, the scene change
// under 50 ms.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "AllocationCounter.h"
#include "game/map/MinimapIconScript.h"
#include "game/quests/QuestManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

// The step handed to the world for each frame, in seconds: 60 calls of Step make one second of
// game time, however long they take to run.
constexpr double kFrame = 1.0 / 60;
// Has to match a quest title in kDatabase letter for letter, since the reaction benchmark looks it
// up by equality and skips with an error when it isn't found.
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";

// Three quests begin active, and the rescue quest begins with its first entry active. The quotes
// around "Boas vindas " keep its trailing space, which YAML would drop from a plain scalar.
constexpr const char* kDatabase = R"(
actors:
  Player: {Display Name: Jogador}
items:
  Senhor Almofadinhas: {State: false}
variables: {Pontos: 0, Moedas: 0, Nome: Jogador, Buracos: 0, Documentos: 0, Lixos: 0, Sucata: 0, Documentos_Perdidos: 0, Entulhos: 0}
quests:
  - {title: "Boas vindas ", state: active, entries: [{description: a, state: success}, {description: b, state: active}, {description: c}]}
  - {title: "Tapa-buracos Parte I: Resgate", state: active, entries: [{description: a, state: active}, {description: b}, {description: c}, {description: d}]}
  - {title: Reciclagem, state: active, entries: [{description: a, state: active}]}
  - {title: Bom vizinho, entries: [{description: a}]}
conversations: []
)";

// Writes one town as scene YAML. Only the scene's name depends on the argument, so two towns hold
// the same objects and changing between them is equal work both ways. Indentation inside the raw
// strings is part of the YAML. Text passed through fmt::format doubles its literal braces, while
// text appended directly keeps single ones.
std::string Town(const std::string& name) {
    std::string s = fmt::format("scene: {}\nobjects:\n", name);
    s += R"(  - name: Dialogue Manager
    components: [{type: DialogueManager}]
  - name: Minimap
    components:
      - {type: MinimapIconScript, primaryIconTemplate: Icon, secundaryIconTemplate: Icon, chatIconTemplate: Icon, FXTemplate: Icon}
  - name: Command Buttons
    components: [{type: ButtonsManager, chatButton: Button, openButton: Button, actionButton: Button, buttonSlot1: Slot 1, buttonSlot2: Slot 2}]
  - {name: Slot 1, active: false}
  - {name: Slot 2, active: false}
  - name: PlayerChar
    tag: Player
    position: [1.5, 0, 0]
    components: [{type: Rigidbody}, {type: SphereCollider, radius: 0.5}, {type: PlayerManagerScript}]
  - name: Tracker
    components: [{type: QuestManager}]
)";
    // Two YAML lists grow alongside the loops below and are closed after them: neighbours becomes
    // [NPC 0, NPC 1, ... NPC 9] and holes [Spot 0, Spot 1, Spot 2].
    std::string neighbours = "[", holes = "[";
    for (int i = 0; i < 40; ++i) {
        // Ten NPCs to a row, 8 units apart: NPC 23 stands at x = 3 * 8 = 24, z = 2 * 8 = 16. The
        // zones are 4 wide, so neighbouring ones don't touch, and the avatar at x = 1.5 is near
        // NPC 0 alone. The child Marca is what the managers name as, for example, "NPC 32/Marca".
        s += fmt::format(R"(  - name: NPC {0}
    tag: NPC
    position: [{1}, 0, {2}]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [4, 4, 4]}}
      - {{type: ConversationStarter, conversation: Oi}}
      - {{type: DialogueZone}}
    children: [{{name: Marca, components: [{{type: RawImage}}]}}]
)",
                         i, (i % 10) * 8, (i / 10) * 8);
        if (i < 10) neighbours += fmt::format("{}NPC {}", i ? ", " : "", i);
    }
    // One row of doors at z = 40, beyond the last NPC row at z = 24.
    for (int i = 0; i < 20; ++i)
        s += fmt::format(R"(  - name: Door {0}
    position: [{1}, 0, 40]
    components: [{{type: BoxCollider, isTrigger: true, size: [3, 3, 3]}}, {{type: OpenZone, rotatesOnOpen: true, rotationRate: 90}}, {{type: ChangeSceneScript}}]
)",
                         i, i * 6);
    // Five rows of twenty, starting at z = 60: Spot 47 lies at x = 7 * 5 = 35, z = 60 + 2 * 5 =
    // 70.
    for (int i = 0; i < 100; ++i) {
        s += fmt::format(R"(  - name: Spot {0}
    position: [{1}, 0, {2}]
    components: [{{type: BoxCollider, isTrigger: true, size: [2, 2, 2]}}, {{type: ActionZone}}]
)",
                         i, (i % 20) * 5, 60 + (i / 20) * 5);
        if (i < 3) holes += fmt::format("{}Spot {}", i ? ", " : "", i);
    }
    neighbours += "]";
    holes += "]";
    // The managers refer to objects by name, so the numbers here must stay within the loops above:
    // NPC 0 to 39, Door 0 to 19, Spot 0 to 99. Lowering a loop's count means changing these names
    // too. Both CityQuestManager entries take the same neighbours and holes through {0} and {1},
    // but most of their other targets differ.
    s += fmt::format(R"(  - name: Game Manager
    tag: GameManager
    components:
      - {{type: CityQuestManager, auntHouse: Door 0, trashTrigger: Spot 10, vornTrigger: Spot 11, vornBuilding: Door 1, hospital: Door 2, school: Door 3, tree: Door 4, neighborhood: {0}, holes: {1}, students: [NPC 20, NPC 21], auntMei: NPC 30, neighbor: NPC 31, worker: NPC 32, ombdusman: NPC 33, kid: NPC 34, teacher: NPC 35, workerExclamation: NPC 32/Marca, ombdusmanExclamation: NPC 33/Marca, teacherExclamation: NPC 35/Marca}}
      - {{type: SubquestManager, farmer: NPC 36, officer: NPC 37, mechanic: NPC 38, tourist: NPC 39, bussinessMan: NPC 29, farmerExclamation: NPC 36/Marca, mechanicExclamation: NPC 38/Marca, officerExclamation: NPC 37/Marca, touristExclamation: NPC 39/Marca, bussinessManExclamation: NPC 29/Marca, waterBox: Door 5, scraps: [Spot 20, Spot 21], lostDocs: [Spot 22], squareDebris: [Spot 23]}}
      - {{type: HouseQuestManager, auntMei: NPC 30, auntExclamation: NPC 30/Marca, Tutorial: Spot 30, exitDoor: Door 6, bedTrigger: Spot 31, computerTrigger: Spot 32, papers: [Spot 33], rubishBags: [Spot 34]}}
      - {{type: HospitalQuestManager, dad: NPC 25, child: NPC 26, nurse: NPC 27, hospitalChief: NPC 28, door: Door 7, exclamation1: NPC 25/Marca, exclamation2: NPC 26/Marca, exclamation3: NPC 27/Marca, exclamation4: NPC 28/Marca, exitDoor: Door 8, entrance: Door 9}}
      - {{type: CityQuestManager, auntHouse: Door 10, trashTrigger: Spot 40, vornTrigger: Spot 41, vornBuilding: Door 11, hospital: Door 12, school: Door 13, tree: Door 14, neighborhood: {0}, holes: {1}, students: [NPC 22], auntMei: NPC 24, neighbor: NPC 23, worker: NPC 22, ombdusman: NPC 21, kid: NPC 20, teacher: NPC 19, workerExclamation: NPC 22/Marca, ombdusmanExclamation: NPC 21/Marca, teacherExclamation: NPC 19/Marca}}
)",
                     neighbours, holes);
    return s;
}

// Owns all that a running town needs: a temporary content folder, the library read from strings,
// and the world. Each benchmark makes its own and checks ready() before measuring.
class QuestTown {
public:
    QuestTown() {
        // The process id keeps benchmark processes running side by side out of each other's
        // folder. Within one process the path is always the same, so two towns must not be alive
        // together: the first to go would delete the other's folder.
        dir_ = std::filesystem::temp_directory_path() / fmt::format("cid-quest-bench-{}", ::getpid());
        std::filesystem::create_directories(dir_ / "dialogue");
        // The temporary stream closes at the end of this statement, so the database is fully
        // written before the world is built.
        std::ofstream(dir_ / "dialogue" / "database.yaml") << kDatabase;
        DialogueManager::SetContentDirectory(dir_);
        // Town() names these two templates, Icon for the minimap and Button for the command
        // buttons.
        library_.LoadTemplateFromString("template: Icon\n", "icon.yaml");
        library_.LoadTemplateFromString("template: Button\ncomponents: [{type: Button}]\n", "button.yaml");
        library_.LoadSceneFromString(Town("Vila"), "Vila.yaml");
        library_.LoadSceneFromString(Town("Vila 2"), "Vila 2.yaml");
        library_.SetBuildList({"Vila", "Vila 2"});
        world_ = std::make_unique<World>();
        AddStandardModules(*world_);
        library_.RegisterScenes(*world_);
        loaded_ = world_->Get<SceneManager>().LoadSceneImmediate("Vila");
        // Lets the scene's first frames pass before ready() or a benchmark looks at it.
        for (int i = 0; i < 10; ++i) world_->Step(kFrame);
    }
    ~QuestTown() {
        // Members are destroyed only after this body ends, so without the reset the folder would
        // be removed while the world still lived.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Looked up afresh on each call, as the object belongs to the loaded scene and a scene change
    // replaces it.
    QuestManager* tracker() const {
        GameObject* o = world_->Find("Tracker");
        return o ? o->GetComponent<QuestManager>() : nullptr;
    }
    // Town() lists 208 objects: 7 fixed ones, 40 NPCs with 40 marks, 20 doors, 100 spots and the
    // Game Manager. A count of 200 or less therefore means that part of the town is absent.
    bool ready() const { return loaded_ && tracker() && world_->objectCount() > 200; }
    World& world() { return *world_; }

private:
    std::filesystem::path dir_;
    ContentLibrary library_;  // outlives the world: live template references point into it
    std::unique_ptr<World> world_;
    bool loaded_ = false;
};

// The rescue quest moves from entry 1 to 2 each time: the worker's tag and mark, the
// neighbour's, the chat icons of all 40 NPCs and the objective icons are rebuilt.
void BM_QuestReactionToOneEntryChange(benchmark::State& state) {
    QuestTown town;
    if (!town.ready()) {
        state.SkipWithError("the quest town did not load");
        return;
    }
    QuestManager& tracker = *town.tracker();
    const auto found = std::find(QuestManager::activeQuestsName.begin(), QuestManager::activeQuestsName.end(), kRescue);
    if (found == QuestManager::activeQuestsName.end()) {
        state.SkipWithError("the rescue quest is not tracked");
        return;
    }
    // The quest's place in activeQuestsName is also its index in currentQuestsEntry, so it is
    // found once, outside the timed loop.
    const auto rescue = static_cast<std::size_t>(found - QuestManager::activeQuestsName.begin());
    std::size_t chatIcons = 0;
    for (auto _ : state) {
        // Puts the quest back to entry 1, so that each iteration makes the same move; otherwise
        // only the first would start from there.
        QuestManager::currentQuestsEntry[rescue] = 1;
        tracker.OnQuestStateChanged(kRescue, QuestState::Success);
        // Inside the timed loop on purpose: the figure covers the frame after the change as well
        // as the call itself.
        town.world().Step(kFrame);
        chatIcons += tracker.minimap->chatIcons.size();
    }
    // Every NPC still tagged "NPC" gets a new icon: proof that the minimap rebuilt them.
    state.counters["chat_icons"] = benchmark::Counter(static_cast<double>(chatIcons), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuestReactionToOneEntryChange)->Unit(benchmark::kMicrosecond);

void BM_QuestTownSteadyFrame(benchmark::State& state) {
    QuestTown town;
    if (!town.ready()) {
        state.SkipWithError("the quest town did not load");
        return;
    }
    // One more second of frames after the constructor's ten, so that settling in isn't counted as
    // steady cost.
    for (int i = 0; i < 60; ++i) town.world().Step(kFrame);
    // Read right before the loop, so allocations from loading and warming up stay out of the
    // average.
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) town.world().Step(kFrame);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuestTownSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_QuestTownSceneChange(benchmark::State& state) {
    QuestTown town;
    if (!town.ready()) {
        state.SkipWithError("the quest town did not load");
        return;
    }
    bool second = false;
    for (auto _ : state) {
        // Flipped before use: the town starts in "Vila", so the first iteration loads "Vila 2",
        // the next "Vila", and the loop never reloads the scene it is in.
        second = !second;
        town.world().Get<SceneManager>().LoadSceneImmediate(second ? "Vila 2" : "Vila");
        // Counts the new scene's first frame as part of the change.
        town.world().Step(kFrame);
    }
}
BENCHMARK(BM_QuestTownSceneChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid
