// The City as the game's content makes it, checked for what the story code takes for
// granted and loading does not: every object the two quest managers name, the aunt's
// room to walk, where the player first stands, the doors' quest steps, the spots that
// must never be used twice, the video numbers, the minigame menu's order and the
// coins' numbers across the whole game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/map/MoveMapCamera.h"
#include "game/quests/CityQuestManager.h"
#include "game/quests/NPCMovement.h"
#include "game/quests/SpawnOnCondition.h"
#include "game/quests/SubquestManager.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/videos/WatchZone.h"
#include "game/zones/ActionZone.h"
#include "game/zones/DestroyOnTrigger.h"
#include "game/zones/DialogueZone.h"
#include "game/zones/OpenZone.h"
#include "game/zones/PhotoZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/dialogue/ConversationStarter.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/ScriptedActionComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// CID_CONTENT_DIR is a macro set outside the code, by the build, so the path is fixed when the
// tests are compiled. CityReturn and CityOffers load City.yaml from this folder directly, and the
// coin number test goes through its scenes folder.
const std::filesystem::path kContent = CID_CONTENT_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a caller searching the text just finds nothing in it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every object of the scene, inactive ones too, in scene order.
void Collect(GameObject& o, std::vector<GameObject*>& out) {
    // An object goes in before its descendants. `out` is added to and never cleared, which lets
    // SetUp gather all the roots into one list.
    out.push_back(&o);
    for (Transform* child : o.transform().children()) Collect(child->gameObject(), out);
}

// Climbs from `o` itself, so an object counts as within itself. The aunt's walk needs that: a
// collider on her own object must not count as an obstacle.
bool IsWithin(const GameObject& o, const GameObject& ancestor) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t == &ancestor.transform()) return true;
    return false;
}

// Each test gets a freshly entered City, a flat list of its objects and the two quest managers.
// The tests then read the managers' handles, or pick components out of the list with All, and set
// quest states through Dialogue when a condition has to be tried. The list is a snapshot of raw
// pointers taken once in SetUp: objects made later are not in it, and a test that destroys one
// must not use its entry again.
class CityScene : public testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use
        // `city` and `side` without checking them for null.
        ASSERT_TRUE(game.GameScenes({"City"}));
        ASSERT_TRUE(game.Enter("City"));
        game.Frames(1);
        // Gathered after the first frame, so the list holds the scene as that frame leaves it,
        // with whatever the frame adds.
        for (GameObject* root : game.world().roots()) Collect(*root, objects);
        city = game.Get<CityQuestManager>("Game Manager");
        side = game.Get<SubquestManager>("Game Manager");
        ASSERT_NE(city, nullptr);
        ASSERT_NE(side, nullptr);
    }

    // Looks through the snapshot and not the live world, so components on inactive objects are
    // found too. Each object gives at most one T; a second one on the same object is not returned.
    template <typename T>
    std::vector<T*> All() {
        std::vector<T*> found;
        for (GameObject* o : objects)
            if (T* t = o->GetComponent<T>()) found.push_back(t);
        return found;
    }

    // Declared first and so destroyed last: the pointers below lead into this game's world.
    GameHarness game;
    std::vector<GameObject*> objects;
    CityQuestManager* city = nullptr;
    SubquestManager* side = nullptr;
};

TEST_F(CityScene, EveryObjectTheQuestManagersNameIsThere) {
    // Keyed by field name so that a failure says which field is empty. The values are pointers to
    // the managers' own handles, so what is tested is what the managers will use.
    const std::map<std::string, const Handle<GameObject>*> single = {
        {"auntHouse", &city->auntHouse},
        {"trashTrigger", &city->trashTrigger},
        {"vornTrigger", &city->vornTrigger},
        {"vornBuilding", &city->vornBuilding},
        {"hospital", &city->hospital},
        {"school", &city->school},
        {"tree", &city->tree},
        {"auntMei", &city->auntMei},
        {"neighbor", &city->neighbor},
        {"worker", &city->worker},
        {"ombdusman", &city->ombdusman},
        {"kid", &city->kid},
        {"teacher", &city->teacher},
        {"workerExclamation", &city->workerExclamation},
        {"ombdusmanExclamation", &city->ombdusmanExclamation},
        {"teacherExclamation", &city->teacherExclamation},
        {"farmer", &side->farmer},
        {"officer", &side->officer},
        {"mechanic", &side->mechanic},
        {"tourist", &side->tourist},
        {"bussinessMan", &side->bussinessMan},
        {"farmerExclamation", &side->farmerExclamation},
        {"mechanicExclamation", &side->mechanicExclamation},
        {"officerExclamation", &side->officerExclamation},
        {"touristExclamation", &side->touristExclamation},
        {"bussinessManExclamation", &side->bussinessManExclamation},
        {"waterBox", &side->waterBox},
        {"lighthouse", &side->lighthouse},
        {"goat", &side->goat},
        {"church", &side->church},
    };
    // EXPECT and not ASSERT, so one run reports all the empty fields together.
    for (const auto& [field, handle] : single) EXPECT_NE(handle->get(), nullptr) << field;

    // The counters' thresholds decide how many of each the story needs.
    const std::map<std::string, std::pair<const std::vector<Handle<GameObject>>*, std::size_t>> lists = {
        {"neighborhood", {&city->neighborhood, 4}}, {"holes", {&city->holes, 3}},
        {"students", {&city->students, 3}},         {"squareDebris", {&side->squareDebris, 10}},
        {"scraps", {&side->scraps, 15}},            {"lostDocs", {&side->lostDocs, 3}},
    };
    // The sizes must match exactly: a piece too many fails as well as one too few. One object
    // listed twice would still pass here; for the holes, debris, scraps and documents
    // EachCollectableKeepsAVariableOfItsOwn catches that, because its variable would turn up
    // twice.
    for (const auto& [field, list] : lists) {
        EXPECT_EQ(list.first->size(), list.second) << field;
        for (const Handle<GameObject>& item : *list.first) EXPECT_NE(item.get(), nullptr) << field;
    }
}

TEST_F(CityScene, TheStoryFindsItsObjectsTheWayItExpects) {
    // Switched on by the story only: the city hall's door, the tree's, the potholes.
    EXPECT_FALSE(city->vornBuilding->activeSelf());
    EXPECT_FALSE(city->tree->activeSelf());
    for (const Handle<GameObject>& hole : city->holes) EXPECT_FALSE(hole->activeSelf()) << hole->name();
    // The good-neighbour quest retags only the neighbours tagged "NPC".
    for (const Handle<GameObject>& n : city->neighborhood) EXPECT_EQ(n->tag(), "NPC") << n->name();
    // Taken with the count of one below, this makes the aunt the only walker the dialogue can
    // send.
    EXPECT_NE(city->auntMei->GetComponent<NPCMovement>(), nullptr);
    EXPECT_EQ(All<NPCMovement>().size(), 1u) << "dialogue sends the last NPCMovement started walking";

    // A mark the managers show is the one the person's conversation zone hides.
    const std::vector<std::pair<const Handle<GameObject>*, const Handle<GameObject>*>> marks = {
        {&city->worker, &city->workerExclamation},     {&city->ombdusman, &city->ombdusmanExclamation},
        {&city->teacher, &city->teacherExclamation},   {&side->farmer, &side->farmerExclamation},
        {&side->mechanic, &side->mechanicExclamation}, {&side->officer, &side->officerExclamation},
        {&side->tourist, &side->touristExclamation},   {&side->bussinessMan, &side->bussinessManExclamation},
    };
    for (const auto& [person, mark] : marks) {
        // `true` takes in inactive children, which matters because a mark may be hidden at this
        // point. The first RawImage found is the one compared, so another picture placed ahead of
        // the mark under the same person would be taken for it and fail the test.
        const RawImage* first = (*person)->GetComponentInChildren<RawImage>(true);
        ASSERT_NE(first, nullptr) << (*person)->name();
        EXPECT_EQ(&first->gameObject(), mark->get()) << (*person)->name();
    }
    // Each side quest's giver shows its mark while the quest is on offer.
    for (std::size_t i = 3; i < marks.size(); ++i) {
        // Starts at index 3 because the first three pairs in `marks` belong to the city manager
        // and the last five to the side quests. Adding a city pair to the list means moving that
        // start along with it.
        const SpawnOnCondition* offer = (*marks[i].first)->GetComponentInChildren<SpawnOnCondition>(true);
        ASSERT_NE(offer, nullptr) << (*marks[i].first)->name();
        EXPECT_EQ(offer->spawnobject.get(), marks[i].second->get()) << (*marks[i].first)->name();
    }
}

TEST_F(CityScene, EveryPersonHasAConversationAndAZoneToStartIt) {
    std::set<std::string> titles;
    for (DialogueZone* zone : All<DialogueZone>()) {
        const GameObject& person = zone->gameObject();
        // The conversation and the volume are looked for on the zone's own object, not on its
        // children or parent.
        const auto* starter = person.GetComponent<ConversationStarter>();
        ASSERT_NE(starter, nullptr) << person.name();
        EXPECT_FALSE(starter->conversation.empty()) << person.name();
        // A set, so people who share a conversation count once towards the total below.
        titles.insert(starter->conversation);
        const Collider* volume = person.GetComponent<Collider>();
        ASSERT_NE(volume, nullptr) << person.name();
        // A trigger lets the player walk into the volume, where a solid collider would stop them
        // at its edge.
        EXPECT_TRUE(volume->isTrigger()) << person.name();
    }
    EXPECT_GE(titles.size(), 25u);
}

// The enlarged map pans within its limits only: the whole town must lie inside them.
TEST_F(CityScene, TheTownLiesWithinTheMapsReach) {
    const std::vector<MoveMapCamera*> maps = All<MoveMapCamera>();
    // An ASSERT, because front() on an empty list is undefined, and with two maps it would be
    // unclear whose limits count.
    ASSERT_EQ(maps.size(), 1u);
    const MoveMapCamera& limits = *maps.front();
    for (const GameObject* o : objects) {
        // This is the object's origin in the world, not its outline, so a wide building passes as
        // long as its origin is inside. Height serves only to leave out what hangs above 50.
        const glm::vec3 p = o->transform().position();
        // The interface, and the cameras and map icons high above the town, are not on the map.
        if (o->GetComponent<RectTransform>() || p.y > 50) continue;
        EXPECT_TRUE(p.x >= limits.minXPos && p.x <= limits.maxXPos && p.z >= limits.minZPos && p.z <= limits.maxZPos)
            << o->name() << " at (" << p.x << ", " << p.z << ")";
    }
}

// A child standing somewhere is offered one thing to do there: no two zones share ground.
TEST_F(CityScene, NoTwoZonesOverlap) {
    // An object with several kinds of zone goes in once, since the kinds are joined by "or". One
    // without a collider is left out, having no volume to compare.
    std::vector<const Collider*> zones;
    for (GameObject* o : objects)
        if (o->GetComponent<ActionZone>() || o->GetComponent<DialogueZone>() || o->GetComponent<OpenZone>() ||
            o->GetComponent<PhotoZone>() || o->GetComponent<WatchZone>())
            if (const Collider* volume = o->GetComponent<Collider>()) zones.push_back(volume);
    // Keeps the test from passing with nothing to compare, should the zones or their colliders
    // stop being found.
    EXPECT_GT(zones.size(), 60u);
    constexpr float kTouch = 0.01f;  // volumes that only touch, give or take rounding, do not overlap
    for (std::size_t i = 0; i < zones.size(); ++i)
        for (std::size_t j = i + 1; j < zones.size(); ++j) {
            const Bounds a = zones[i]->bounds(), b = zones[j]->bounds();
            // For each axis, the distance between centres less the two half sizes. Half sizes of 1
            // and 1.5 with centres 3 apart give a gap of 0.5; with centres 2 apart they give -0.5,
            // an overlap on that axis. Two boxes share ground only when all three axes overlap, so
            // one axis with a gap above -kTouch is enough to pass.
            const glm::vec3 gap = glm::abs(a.center - b.center) - (a.extents + b.extents);
            EXPECT_TRUE(gap.x > -kTouch || gap.y > -kTouch || gap.z > -kTouch)
                << zones[i]->gameObject().name() << " and " << zones[j]->gameObject().name();
        }
}

TEST_F(CityScene, TheAuntHasRoomToWalkHome) {
    // The aunt does not move here. The test slides a sphere along the path from where she stands
    // to where kAuntWalk would take her.
    GameObject& aunt = *city->auntMei;
    ASSERT_TRUE(aunt.activeInHierarchy()) << "the welcome quest puts her outside";
    const glm::vec3 from = aunt.transform().position();
    std::vector<Collider*> found;
    for (float step = 0; step <= 1.0f; step += 0.02f) {
        // With a radius of 0.5 and its centre 0.9 above her origin, the sphere reaches from 0.4 to
        // 1.4, so the ground and low kerbs are not touched. Each step covers a fiftieth of the
        // walk, so neighbouring spheres overlap as long as the walk is shorter than 50 units.
        const glm::vec3 at = from + step * CityQuestManager::kAuntWalk + glm::vec3(0, 0.9f, 0);
        // Emptied for each sample, so that hits from one point are not judged again at the next.
        found.clear();
        game.world().Get<PhysicsWorld>().OverlapSphere(at, 0.5f, found);
        for (const Collider* c : found)
            ASSERT_TRUE(IsWithin(c->gameObject(), aunt)) << c->gameObject().name() << " stands in her way at x " << at.x;
    }
}

TEST_F(CityScene, ThePlayerFirstStandsFacingTheAunt) {
    GameObject* avatar = game.world().FindWithTag("Player");
    ASSERT_NE(avatar, nullptr);
    const glm::vec3 toAunt = city->auntMei->transform().position() - avatar->transform().position();
    EXPECT_LT(glm::length(toAunt), 15.0f);
    // The dot product of two unit vectors is the cosine of the angle between them: 0.95 allows
    // about 18 degrees off. `toAunt` keeps its height difference, so a player standing well above
    // or below her would score lower.
    EXPECT_GT(glm::dot(glm::normalize(toAunt), avatar->transform().forward()), 0.95f);
}

// Puts `quest` at `entry`: the ones before done, this one active, the rest not yet given.
void PutAt(const char* quest, int entry) {
    // Entries count from 1. With four entries and `entry` 3 the states become success, success,
    // active, unassigned. All of the quest's entries are written, so nothing an earlier case did
    // to them remains.
    Dialogue::SetQuestState(quest, QuestState::Active);
    for (int e = 1; e <= Dialogue::EntryCount(quest); ++e)
        Dialogue::SetEntryState(quest, e,
                                e < entry ? QuestState::Success : e == entry ? QuestState::Active : QuestState::Unassigned);
}

TEST_F(CityScene, DoorsOpenAtTheirQuestStep) {
    struct Case {
        const Handle<GameObject>* door;
        const char* scene;
        const char* quest;
        int entry;  // the entry that is active when the door opens; 0: the quest itself
        bool opens;
    };
    // Most doors come in pairs, one row at the step that opens them and one at a neighbouring step
    // that does not. The space at the end of "Boas vindas " belongs to the title; without it the
    // name would not match the quest.
    const Case cases[] = {
        {&city->auntHouse, "AuntHouse", "Boas vindas ", 1, false},
        {&city->auntHouse, "AuntHouse", "Boas vindas ", 2, true},
        {&city->hospital, "Hospital", "Salva Vidas", 0, true},
        {&city->vornBuilding, "ReportMaze", "Tapa-buracos Parte II: Denúncia", 2, false},
        {&city->vornBuilding, "ReportMaze", "Tapa-buracos Parte II: Denúncia", 3, true},
        {&city->tree, "FruitCollector", "Primeiro dia de aula", 3, false},
        {&city->tree, "FruitCollector", "Primeiro dia de aula", 4, true},
        {&side->waterBox, "WaterBox", "Problemas na Caixa Dagua", 1, true},
        {&side->waterBox, "WaterBox", "Problemas na Caixa Dagua", 2, false},
    };
    // The rows share one quest log and nothing is reset between them: a quest set by one row stays
    // as it was left while the next rows run.
    for (const Case& c : cases) {
        const auto* zone = (*c.door)->GetComponent<OpenZone>();
        const auto* target = (*c.door)->GetComponent<ChangeSceneScript>();
        ASSERT_NE(zone, nullptr) << c.scene;
        ASSERT_NE(target, nullptr) << c.scene;
        EXPECT_EQ(target->name, c.scene);
        if (c.entry > 0) PutAt(c.quest, c.entry);
        else Dialogue::SetQuestState(c.quest, QuestState::Active);
        // Evaluates the zone's condition directly, so no player has to walk to the door.
        EXPECT_EQ(Dialogue::Evaluate(zone->condition), c.opens) << c.scene << " at entry " << c.entry;
    }
    // The hospital has no closed row in the table, so its closed side is checked here, with the
    // quest not given.
    Dialogue::SetQuestState("Salva Vidas", QuestState::Unassigned);
    EXPECT_FALSE(Dialogue::Evaluate(city->hospital->GetComponent<OpenZone>()->condition));
}

TEST_F(CityScene, SpotsMoveTheStoryOnAtTheirStepOnly) {
    struct Case {
        const Handle<GameObject>* spot;
        const char* quest;
        int entry;
    };
    const Case cases[] = {
        {&city->trashTrigger, "Boas vindas ", 6},
        {&city->vornTrigger, "Tapa-buracos Parte II: Denúncia", 1},
        {&city->school, "Primeiro dia de aula", 2},
    };
    // Needed before the loop, since the bins' condition also asks for the bags; the end of the
    // test shows it failing with 2.
    Dialogue::SetVariable("Lixos", 3);
    for (const Case& c : cases) {
        const auto* zone = (*c.spot)->GetComponent<ActionZone>();
        auto* action = (*c.spot)->GetComponent<ScriptedActionComponent>();
        ASSERT_NE(zone, nullptr) << c.quest;
        ASSERT_NE(action, nullptr) << c.quest;
        EXPECT_FALSE(zone->WantToDestroy) << c.quest << ": the spot stays where it is";
        // The later step is tried first, so that the second PutAt leaves the spot's own step
        // active for Run. That call also sets the next entry back to unassigned, so finding it
        // active afterwards proves that Run moved the story on.
        PutAt(c.quest, c.entry + 1);
        EXPECT_FALSE(Dialogue::Evaluate(zone->condition)) << c.quest;
        PutAt(c.quest, c.entry);
        EXPECT_TRUE(Dialogue::Evaluate(zone->condition)) << c.quest;
        action->Run();
        EXPECT_EQ(Dialogue::GetEntryState(c.quest, c.entry), QuestState::Success) << c.quest;
        EXPECT_EQ(Dialogue::GetEntryState(c.quest, c.entry + 1), QuestState::Active) << c.quest;
    }
    // The bins take the bags only once all three are out of the house.
    PutAt("Boas vindas ", 6);
    // Run has moved the quest past entry 6, so it was put back first. The variable is then the
    // only difference from the case that passed in the loop.
    Dialogue::SetVariable("Lixos", 2);
    EXPECT_FALSE(Dialogue::Evaluate(city->trashTrigger->GetComponent<ActionZone>()->condition));
}

// An action zone pays its points, coins and experience only when it is marked collectable.
TEST_F(CityScene, EverySpotWithAnAwardPaysIt) {
    for (const ActionZone* zone : All<ActionZone>()) {
        const bool pays = zone->bonusPoints != 0 || zone->moneyValue != 0 || zone->xp != 0;
        // Reads as "if it pays, it must be collectable". A collectable spot that pays nothing is
        // allowed.
        EXPECT_TRUE(zone->IsCollectable || !pays) << zone->gameObject().name();
    }
}

// A collectable's zone holds only while its own variable is false, and using it sets that
// variable, so one used never comes back usable after a scene change or a load.
TEST_F(CityScene, EachCollectableKeepsAVariableOfItsOwn) {
    std::vector<const Handle<GameObject>*> spots;
    for (const auto* list : {&city->holes, &side->squareDebris, &side->scraps, &side->lostDocs})
        for (const Handle<GameObject>& spot : *list) spots.push_back(&spot);
    // One set for all four lists, so a pothole and a piece of scrap may not share a variable
    // either.
    std::set<std::string> variables;
    for (const Handle<GameObject>* spot : spots) {
        const GameObject& o = **spot;
        const auto* zone = o.GetComponent<ActionZone>();
        const auto* action = o.GetComponent<ScriptedActionComponent>();
        ASSERT_NE(zone, nullptr) << o.name();
        ASSERT_NE(action, nullptr) << o.name();
        ASSERT_FALSE(action->variables.empty()) << o.name();
        // The spot's own variable must be the first change its action makes; any changes after it
        // are not looked at here.
        const VariableChange& own = action->variables.front();
        EXPECT_EQ(own.operation, VariableChange::Operation::Set) << o.name();
        // A plain text search, so the condition must be spelled with exactly these quotes and
        // spaces. For a variable named Sucata_1 it looks for Variable["Sucata_1"] == false; the
        // closing quote keeps Sucata_10 from matching.
        EXPECT_NE(zone->condition.luaExpression.find("Variable[\"" + own.name + "\"] == false"), std::string::npos)
            << o.name();
        // The variable alone would make the piece usable from the start of the game, before
        // anybody had asked for it.
        EXPECT_FALSE(zone->condition.requiredStates.empty()) << o.name() << " needs its quest";
        EXPECT_TRUE(variables.insert(own.name).second) << own.name << " is used twice";
    }
    // The photo subjects follow the same pairing of condition and variable, with a PhotoZone in
    // place of the ActionZone.
    for (const Handle<GameObject>* subject : {&side->lighthouse, &side->goat, &side->church}) {
        const auto* photo = (*subject)->GetComponent<PhotoZone>();
        const auto* action = (*subject)->GetComponent<ScriptedActionComponent>();
        ASSERT_NE(photo, nullptr);
        ASSERT_NE(action, nullptr);
        const std::string own = action->variables.front().name;
        EXPECT_NE(photo->condition.luaExpression.find("Variable[\"" + own + "\"] == false"), std::string::npos) << own;
    }
}

// The City coming back (after a scene change or a load) with one pothole marked and one
// piece of scrap picked up before: those two stay away, the others are there to use.
TEST(CityReturn, APieceUsedBeforeStaysAwayWhenTheSceneComesBack) {
    // The counters agree with the flags: Buracos is 1 with one pothole true, and Sucata is 1 with
    // one piece true.
    std::string database = R"(variables:
  Buracos: 1
  Buraco_1: true
  Buraco_2: false
  Buraco_3: false
  Sucata: 1
)";
    // Writes Sucata_1 to Sucata_15 with only the third true. The two leading spaces keep the lines
    // inside the `variables` block begun above.
    for (int n = 1; n <= 15; ++n) database += "  Sucata_" + std::to_string(n) + (n == 3 ? ": true\n" : ": false\n");
    database += R"(quests:
  - title: "Tapa-buracos Parte I: Resgate"
    state: active
    entries:
      - {description: Resgate, state: success}
      - {description: Volte, state: success}
      - {description: Conte, state: success}
      - {description: Marque os buracos, state: active}
  - title: Reciclagem
    state: active
    entries:
      - {description: Junte a sucata, state: active}
)";
    // A bare harness and not the CityScene fixture, whose SetUp would already have entered the
    // City before this database could be put in place.
    GameHarness game;
    game.Database(database);
    ASSERT_TRUE(game.GameTemplates());
    ASSERT_TRUE(game.AddFile(kContent / "scenes" / "City.yaml"));
    ASSERT_TRUE(game.Enter("City"));
    game.Frames(2);
    const auto* city = game.Get<CityQuestManager>("Game Manager");
    const auto* side = game.Get<SubquestManager>("Game Manager");
    ASSERT_NE(city, nullptr);
    ASSERT_NE(side, nullptr);
    // The list counts from 0 and the variables from 1, so holes[0] goes with Buraco_1, the one
    // already marked.
    EXPECT_FALSE(city->holes[0]->activeInHierarchy());
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(city->holes[i]->activeInHierarchy()) << i;
        // The tag shows that the manager has taken up the quest again for the potholes still to be
        // marked.
        EXPECT_EQ(city->holes[i]->tag(), "PrimaryObjective") << i;
    }
    // Index 2 is Sucata_3, the piece marked as picked up. This relies on the manager listing the
    // scraps in the order of their numbers.
    for (std::size_t i = 0; i < side->scraps.size(); ++i)
        EXPECT_EQ(side->scraps[i]->activeInHierarchy(), i != 2) << side->scraps[i]->name();
}

// The side quests' givers show their mark only once the welcome is over, and only while
// their quest is still to be taken.
TEST(CityOffers, GiversOfferTheirQuestsOnceTheWelcomeIsOver) {
    // Builds a whole City around the two given states. A failed ASSERT inside leaves only this
    // lambda and not the test, so the callers still check each person for null.
    const auto enter = [](GameHarness& game, const char* welcome, const char* recycling) {
        std::string database = "variables:\n  Sucata: 0\n  Documentos_Perdidos: 0\n  Entulhos: 0\nquests:\n";
        // The title is quoted because YAML drops spaces at the end of an unquoted value, and this
        // one ends in a space.
        database += std::string("  - title: \"Boas vindas \"\n    state: ") + welcome + "\n";
        database += "    entries:\n      - {description: Oi, state: " + std::string(welcome) + "}\n";
        database += std::string("  - title: Reciclagem\n    state: ") + recycling + "\n";
        database += "    entries:\n      - {description: Junte, state: " + std::string(recycling) + "}\n";
        for (const char* title : {"Problemas na Caixa Dagua", "Achados e Perdidos", "Entulhos na Praça", "Fotografo"})
            database += std::string("  - title: ") + title + "\n    entries:\n      - {description: Faça}\n";
        // The four other quests are written without a state, and the second half of the test
        // expects their givers to offer them.
        game.Database(database);
        ASSERT_TRUE(game.GameTemplates());
        ASSERT_TRUE(game.AddFile(kContent / "scenes" / "City.yaml"));
        ASSERT_TRUE(game.Enter("City"));
        game.Frames(2);
    };
    // Seu Zé is the giver of Reciclagem, the one side quest whose state the test chooses.
    const char* givers[] = {"Seu Benedito", "Guarda Marta", "Turista Sofia", "Seu Otávio", "Seu Zé"};
    {
        // The inner block ends this game before the second one is built.
        GameHarness game;
        enter(game, "active", "unassigned");
        for (const char* giver : givers) {
            const GameObject* person = game.Find(giver);
            ASSERT_NE(person, nullptr);
            EXPECT_EQ(person->tag(), "NPC") << giver;
            // Looks at the mark's own switch, whatever its parents are doing. Each giver needs a
            // child named "Marca", as the result of Find is used unchecked.
            EXPECT_FALSE(person->transform().Find("Marca")->gameObject().activeSelf()) << giver;
        }
    }
    GameHarness game;
    enter(game, "success", "success");
    for (const char* giver : givers) {
        const GameObject* person = game.Find(giver);
        ASSERT_NE(person, nullptr);
        // In this second game Reciclagem is already done, so Seu Zé has nothing left to offer
        // while the other four do.
        const bool offered = std::string(giver) != "Seu Zé";
        EXPECT_EQ(person->tag(), offered ? "SecundaryObjective" : "NPC") << giver;
        EXPECT_EQ(person->transform().Find("Marca")->gameObject().activeSelf(), offered) << giver;
    }
}

TEST_F(CityScene, VideoSpotsAreNumberedFromZeroWithAClipEach) {
    std::vector<GameObject*> spots;
    game.world().FindGameObjectsWithTag("Video", spots);
    std::set<int> indices;
    std::set<std::string> clips;
    for (GameObject* spot : spots) {
        const auto* zone = spot->GetComponent<WatchZone>();
        ASSERT_NE(zone, nullptr) << spot->name();
        indices.insert(zone->index);
        clips.insert(zone->videoClip);
        EXPECT_NE(zone->videoCanvas.get(), nullptr) << spot->name();
        EXPECT_NE(zone->videoPlayer.get(), nullptr) << spot->name();
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(clips, (std::set<std::string>{"ruas", "reciclagem", "agua", "socorro"}));
    // The sets alone would let a fifth spot repeat a number or a clip. Four spots with four
    // different numbers and four different clips leave no room for repeats.
    EXPECT_EQ(spots.size(), 4u);
}

TEST_F(CityScene, TheMinigameMenuStartsEachMinigameByItsNumber) {
    auto* menu = game.world().FindObjectOfType<MinigamesManager>();
    ASSERT_NE(menu, nullptr);
    // The position in this list is the minigame's number, and the menu's buttons and locks must
    // both follow it.
    const std::vector<std::string> scenes = {"RescueMaze", "ReportMaze", "RemedyRun", "WaterBox", "FruitCollector"};
    // Both sizes are asserted before the loop, which indexes the two lists with the same `i`.
    ASSERT_EQ(menu->minigameButtons.size(), scenes.size());
    ASSERT_EQ(menu->blockIcons.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Button* button = menu->minigameButtons[i].get();
        ASSERT_NE(button, nullptr);
        const auto* change = button->gameObject().GetComponent<ChangeSceneScript>();
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->name, scenes[i]) << "button " << i;
        // A lock placed under another button would cover the wrong minigame while its index still
        // looked right.
        EXPECT_TRUE(IsWithin(*menu->blockIcons[i], button->gameObject())) << "the lock of button " << i;
        // The lock tells a child what to do: play the quest that opens it.
        const Text* notice = menu->blockIcons[i]->GetComponentInChildren<Text>(true);
        ASSERT_NE(notice, nullptr) << "the lock of button " << i;
        // Only this ending is required, so the words before it may differ from lock to lock.
        EXPECT_NE(notice->text.find("(jogue a missão para liberar)"), std::string::npos) << notice->text;
    }
    // The manager's constant has to agree with the five scenes listed here; a sixth minigame means
    // changing both.
    EXPECT_EQ(MinigamesManager::size, 5);
}

// Coins are remembered by number for the whole game, so a number may name one coin only.
TEST_F(CityScene, CoinNumbersAreTheCitysOwnAcrossTheGame) {
    // This local set hides the fixture's `city` pointer for the rest of the test.
    std::set<int> city;
    for (DestroyOnTrigger* coin : All<DestroyOnTrigger>()) {
        std::smatch m;
        const std::string name = coin->gameObject().name();
        // regex_match must cover the whole name: "Moeda (12)" gives 12, while "Moeda (12) b"
        // fails. It is an ASSERT because without a match m[1] is empty and stoi would throw.
        ASSERT_TRUE(std::regex_match(name, m, std::regex(R"(Moeda \((\d+)\))"))) << name;
        EXPECT_TRUE(city.insert(std::stoi(m[1])).second) << name << " twice in the city";
    }
    EXPECT_GE(city.size(), 25u);
    const std::regex number(R"(Moeda \((\d+)\))");
    for (const auto& file : std::filesystem::directory_iterator(kContent / "scenes")) {
        // The City's own file is passed over, as each number in it would clash with itself.
        if (file.path().filename() == "City.yaml") continue;
        // The other scenes are searched as text and not loaded, so any mention of a numbered coin
        // counts. The text needs a named variable because the regex iterator keeps pointing into
        // it during the loop.
        const std::string text = ReadFile(file.path());
        for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
            EXPECT_EQ(city.count(std::stoi((*it)[1])), 0u) << (*it)[0] << " in " << file.path().filename();
    }
}

}  // namespace
}  // namespace cid::test
