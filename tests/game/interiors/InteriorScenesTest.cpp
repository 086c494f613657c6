// The aunt's house and the hospital of the game's content, loaded as the game loads
// them: what the quest managers and the story rely on beyond what validation checks.
// The quest journal is set before the first frame, as a save or the city would leave
// it; the avatar is put into a zone and the zone's button tapped, as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/quests/HospitalQuestManager.h"
#include "game/quests/HouseQuestManager.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

const std::filesystem::path kContent = CID_CONTENT_DIR;
constexpr const char* kWelcome = "Boas vindas ";
constexpr const char* kSchoolDay = "Primeiro dia de aula";
constexpr const char* kLifeSaver = "Salva Vidas";
constexpr float kAvatarRadius = 0.5f;

// Where the avatar can stand: a grid over the ground from the avatar's place, cells
// whose circle of the avatar's width meets no solid collider between the ankles and
// the head, grown from neighbour to neighbour.
class WalkableFloor {
public:
    static constexpr float kCell = 0.25f;

    WalkableFloor(World& world, glm::vec3 start) {
        std::vector<Collider*> all;
        for (GameObject* root : world.roots()) root->GetComponentsInChildren(all, false);
        for (Collider* c : all) {
            if (c->isTrigger() || !c->enabled() || OnTheAvatar(*c)) continue;
            const Bounds b = c->bounds();
            if (b.max().y > 0.1f && b.min().y < 1.8f) solids_.push_back(b);
        }
        std::vector<Cell> open{{Index(start.x), Index(start.z)}};
        while (!open.empty()) {
            const Cell cell = open.back();
            open.pop_back();
            if (cell.x < 0 || cell.z < 0 || cell.x >= kSize || cell.z >= kSize) continue;
            const std::size_t at = static_cast<std::size_t>(cell.x * kSize + cell.z);
            if (seen_[at] || Blocked(Centre(cell.x), Centre(cell.z))) continue;
            seen_[at] = true;
            reached_.push_back(cell);
            open.push_back({cell.x + 1, cell.z});
            open.push_back({cell.x - 1, cell.z});
            open.push_back({cell.x, cell.z + 1});
            open.push_back({cell.x, cell.z - 1});
        }
    }

    // Some reachable place puts the avatar inside the box (seen from above).
    bool Reaches(const Bounds& zone) const {
        for (const Cell& cell : reached_)
            if (Overlaps(zone, Centre(cell.x), Centre(cell.z))) return true;
        return false;
    }
    bool Blocked(float x, float z) const {
        for (const Bounds& b : solids_)
            if (Overlaps(b, x, z)) return true;
        return false;
    }
    // The avatar stands there alone: no grid cell of the floor further than that.
    bool Bounded() const {
        for (const Cell& cell : reached_)
            if (cell.x == 0 || cell.z == 0 || cell.x == kSize - 1 || cell.z == kSize - 1) return false;
        return true;
    }

private:
    struct Cell {
        int x, z;
    };
    static bool OnTheAvatar(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (t->gameObject().CompareTag("Player")) return true;
        return false;
    }
    static constexpr int kSize = 480;  // 120 units each way around the origin
    static int Index(float v) { return static_cast<int>(std::floor(v / kCell)) + kSize / 2; }
    static float Centre(int i) { return (static_cast<float>(i - kSize / 2) + 0.5f) * kCell; }
    static bool Overlaps(const Bounds& b, float x, float z) {
        const glm::vec3 lo = b.min(), hi = b.max();
        const float dx = std::max({lo.x - x, 0.0f, x - hi.x}), dz = std::max({lo.z - z, 0.0f, z - hi.z});
        return dx * dx + dz * dz < kAvatarRadius * kAvatarRadius;
    }

    std::vector<Bounds> solids_;
    std::vector<bool> seen_ = std::vector<bool>(static_cast<std::size_t>(kSize * kSize), false);
    std::vector<Cell> reached_;
};

class InteriorScenesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.LoadContent(kContent)); }

    // Enters the scene with these quest entries in the journal: each quest active, the
    // entries before `entry` done and `entry` the current one.
    void Enter(const char* scene, const std::vector<std::pair<const char*, int>>& quests) {
        ASSERT_TRUE(game_.Enter(scene));
        for (const auto& [title, entry] : quests) {
            Dialogue::SetQuestState(title, QuestState::Active);
            for (int e = 1; e < entry; ++e) Dialogue::SetEntryState(title, e, QuestState::Success);
            Dialogue::SetEntryState(title, entry, QuestState::Active);
        }
        game_.Seconds(0.5);
    }

    GameObject& avatar() { return *game_.world().FindWithTag("Player"); }
    Bounds ZoneOf(const GameObject& o) { return o.GetComponent<Collider>()->bounds(); }
    // Puts the avatar in the middle of the zone, lets it settle and taps the button the
    // zone offers.
    void Use(const GameObject& zone, const char* button) {
        const glm::vec3 centre = ZoneOf(zone).center;
        avatar().transform().SetPosition({centre.x, 0, centre.z});
        game_.Seconds(0.2);
        game_.Tap(button);
        game_.Seconds(0.3);
    }
    double Number(const char* variable) { return Dialogue::GetVariable(variable).AsNumber(); }

    GameHarness game_;
};

std::vector<GameObject*> Objects(const std::vector<Handle<GameObject>>& handles) {
    std::vector<GameObject*> out;
    for (const Handle<GameObject>& h : handles) out.push_back(h.get());
    return out;
}

TEST_F(InteriorScenesTest, TheHouseManagerHasEveryObjectItNeeds) {
    Enter("AuntHouse", {{kWelcome, 2}});
    const auto* house = game_.world().FindWithTag("GameManager")->GetComponent<HouseQuestManager>();
    ASSERT_NE(house, nullptr);
    for (const Handle<GameObject>* field : {&house->auntMei, &house->auntExclamation, &house->Tutorial,
                                            &house->exitDoor, &house->bedTrigger, &house->computerTrigger})
        EXPECT_TRUE(field->get());
    EXPECT_EQ(house->papers.size(), 6u);
    EXPECT_EQ(house->rubishBags.size(), 3u);
    for (GameObject* o : Objects(house->papers)) EXPECT_TRUE(o);
    for (GameObject* o : Objects(house->rubishBags)) EXPECT_TRUE(o);
    // The aunt waits for the player with her mark on; the way out leads to the street.
    EXPECT_TRUE(house->auntExclamation->activeSelf());
    EXPECT_TRUE(house->auntMei->CompareTag("PrimaryObjective"));
    EXPECT_EQ(house->exitDoor->GetComponent<ChangeSceneScript>()->name, "City");
}

TEST_F(InteriorScenesTest, TheAuntWalksToHerPlaceAndEverySpotOfTheHouseCanBeReached) {
    Enter("AuntHouse", {{kWelcome, 2}});
    auto* house = game_.world().FindWithTag("GameManager")->GetComponent<HouseQuestManager>();
    GameObject& aunt = *house->auntMei;
    const glm::vec3 from = aunt.transform().position();
    // Her greeting by the door moves the welcome on, and off she goes.
    Use(aunt, "chat");
    game_.Tap("Response 1");
    game_.Seconds(0.5);
    game_.Tap("Continue Button");
    EXPECT_EQ(Dialogue::GetEntryState(kWelcome, 3), QuestState::Active);
    game_.Seconds(20);
    const glm::vec3 place = HouseQuestManager::kAuntPlace;
    EXPECT_NEAR(glm::distance(aunt.transform().position(), place), 0, 1e-3);
    EXPECT_NEAR(QuatToEuler(aunt.transform().rotation()).y, HouseQuestManager::kAuntYaw, 0.5);

    WalkableFloor floor(game_.world(), avatar().transform().position());
    EXPECT_TRUE(floor.Bounded()) << "the avatar can walk out of the house";
    // Her walk crosses no furniture, and she ends on a free floor the avatar can reach.
    for (float t = 0; t <= 1; t += 0.02f) {
        const glm::vec3 p = from + (place - from) * t;
        EXPECT_FALSE(floor.Blocked(p.x, p.z)) << "at " << p.x << ", " << p.z;
    }
    EXPECT_TRUE(floor.Reaches(ZoneOf(aunt)));

    std::vector<GameObject*> spots{house->Tutorial.get(), house->exitDoor.get(), house->bedTrigger.get(),
                                   house->computerTrigger.get()};
    for (GameObject* o : Objects(house->papers)) spots.push_back(o);
    for (GameObject* o : Objects(house->rubishBags)) spots.push_back(o);
    for (Transform* corner : game_.Find("Cantinhos")->transform().children()) spots.push_back(&corner->gameObject());
    for (GameObject* spot : spots) EXPECT_TRUE(floor.Reaches(ZoneOf(*spot))) << spot->name();
}

TEST_F(InteriorScenesTest, TheTipsRugOpensTheTipsAndMovesTheWelcomeOn) {
    Enter("AuntHouse", {{kWelcome, 3}});
    GameObject* rug = game_.Find("Tapete das Dicas");
    ASSERT_TRUE(rug);
    const glm::vec3 centre = ZoneOf(*rug).center;
    avatar().transform().SetPosition({centre.x, 0, centre.z});
    game_.Frames(12);  // the open tips stop the game's time
    EXPECT_TRUE(game_.Find("Dicas")) << "the tips are open";
    EXPECT_EQ(game_.world().time().timeScale, 0);
    game_.Tap("Fechar");
    game_.Frames(3);
    EXPECT_EQ(game_.world().time().timeScale, 1);
    game_.Tap("action");
    game_.Seconds(0.3);
    EXPECT_EQ(Dialogue::GetEntryState(kWelcome, 3), QuestState::Success);
    EXPECT_EQ(Dialogue::GetEntryState(kWelcome, 4), QuestState::Active);
}

TEST_F(InteriorScenesTest, PapersAndBagsCountUpTheirCounters) {
    struct Case {
        int entry;
        const char* counter;
        std::size_t count;
    };
    for (const Case c : {Case{5, "Documentos", 6}, Case{6, "Lixos", 3}}) {
        SCOPED_TRACE(c.counter);
        Enter("AuntHouse", {{kWelcome, c.entry}});
        auto* house = game_.world().FindWithTag("GameManager")->GetComponent<HouseQuestManager>();
        const std::vector<GameObject*> items = Objects(c.entry == 5 ? house->papers : house->rubishBags);
        ASSERT_EQ(items.size(), c.count);
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_TRUE(items[i] && items[i]->activeInHierarchy()) << i;
            Use(*items[i], "action");
            EXPECT_EQ(Number(c.counter), static_cast<double>(i + 1));
        }
        for (const Handle<GameObject>& item : c.entry == 5 ? house->papers : house->rubishBags) EXPECT_FALSE(item);
    }
}

TEST_F(InteriorScenesTest, APickedPaperOrBagStaysGoneOnTheNextVisit) {
    struct Case {
        int entry;
        const char* counter;
    };
    for (const Case c : {Case{5, "Documentos"}, Case{6, "Lixos"}}) {
        SCOPED_TRACE(c.counter);
        const auto items = [&] {
            auto* house = game_.world().FindWithTag("GameManager")->GetComponent<HouseQuestManager>();
            return Objects(c.entry == 5 ? house->papers : house->rubishBags);
        };
        Enter("AuntHouse", {{kWelcome, c.entry}});
        Use(*items()[0], "action");
        Use(*items()[1], "action");
        // Out to the street and back: the house is built again and the quest switches
        // every item on; the two picked ones go again before anything shows them.
        Enter("AuntHouse", {{kWelcome, c.entry}});
        const std::vector<GameObject*> again = items();
        EXPECT_FALSE(again[0]->activeSelf());
        EXPECT_FALSE(again[1]->activeSelf());
        for (std::size_t i = 2; i < again.size(); ++i) {
            ASSERT_TRUE(again[i]->activeInHierarchy()) << i;
            Use(*again[i], "action");
        }
        EXPECT_EQ(Number(c.counter), static_cast<double>(again.size()));
    }
}

TEST_F(InteriorScenesTest, TheBedStartsTheSchoolDayAndTheComputerEndsIt) {
    Enter("AuntHouse", {{kSchoolDay, 1}});
    auto* house = game_.world().FindWithTag("GameManager")->GetComponent<HouseQuestManager>();
    ASSERT_TRUE(house->bedTrigger->activeSelf());
    Use(*house->bedTrigger, "action");
    EXPECT_EQ(Dialogue::GetEntryState(kSchoolDay, 2), QuestState::Active);

    Enter("AuntHouse", {{kSchoolDay, 6}});
    house = game_.world().FindWithTag("GameManager")->GetComponent<HouseQuestManager>();
    ASSERT_TRUE(house->computerTrigger->activeSelf());
    Use(*house->computerTrigger, "action");
    EXPECT_EQ(Dialogue::GetQuestState(kSchoolDay), QuestState::Success);
    EXPECT_EQ(Dialogue::GetQuestState("Herói Social"), QuestState::Active);
    EXPECT_EQ(Dialogue::GetEntryState("Herói Social", 1), QuestState::Active);
}

TEST_F(InteriorScenesTest, TheHospitalWaitsForTheChiefBeforeThePharmacyOpens) {
    Enter("Hospital", {{kLifeSaver, 1}});
    auto* hospital = game_.world().FindWithTag("GameManager")->GetComponent<HospitalQuestManager>();
    ASSERT_NE(hospital, nullptr);
    const std::vector<const Handle<GameObject>*> fields{
        &hospital->dad,          &hospital->child,        &hospital->nurse,        &hospital->hospitalChief,
        &hospital->door,         &hospital->exclamation1, &hospital->exclamation2, &hospital->exclamation3,
        &hospital->exclamation4, &hospital->exitDoor,     &hospital->entrance};
    for (const Handle<GameObject>* field : fields) EXPECT_TRUE(field->get());
    for (const Handle<GameObject>* mark : {&hospital->exclamation1, &hospital->exclamation2, &hospital->exclamation3,
                                           &hospital->exclamation4})
        EXPECT_FALSE((*mark)->activeSelf());
    EXPECT_FALSE(hospital->exitDoor->GetComponent<Collider>()->enabled());
    EXPECT_EQ(hospital->exitDoor->GetComponent<ChangeSceneScript>()->name, "RemedyRun");
    EXPECT_EQ(hospital->entrance->GetComponent<ChangeSceneScript>()->name, "City");

    WalkableFloor floor(game_.world(), avatar().transform().position());
    EXPECT_TRUE(floor.Bounded()) << "the avatar can walk out of the hospital";
    for (GameObject* o : {hospital->dad.get(), hospital->child.get(), hospital->nurse.get(),
                          hospital->hospitalChief.get(), hospital->exitDoor.get(), hospital->entrance.get()})
        EXPECT_TRUE(floor.Reaches(ZoneOf(*o))) << o->name();

    // The father, the child and the nurse in turn, each pointed at by a mark, each
    // conversation moving the quest on to the next; then the chief, and the door opens.
    Enter("Hospital", {{kLifeSaver, 2}});
    hospital = game_.world().FindWithTag("GameManager")->GetComponent<HospitalQuestManager>();
    const std::vector<std::pair<GameObject*, GameObject*>> people{{hospital->dad.get(), hospital->exclamation1.get()},
                                                                  {hospital->child.get(), hospital->exclamation2.get()},
                                                                  {hospital->nurse.get(), hospital->exclamation3.get()}};
    for (std::size_t i = 0; i < people.size(); ++i) {
        const auto [person, mark] = people[i];
        SCOPED_TRACE(person->name());
        EXPECT_TRUE(mark->activeSelf());
        EXPECT_TRUE(person->CompareTag("PrimaryObjective"));
        EXPECT_FALSE(hospital->exitDoor->GetComponent<Collider>()->enabled());
        Use(*person, "chat");
        game_.Tap("Response 1");
        game_.Seconds(0.5);
        game_.Tap("Continue Button");
        game_.Seconds(0.5);
        EXPECT_EQ(Dialogue::GetEntryState(kLifeSaver, static_cast<int>(i) + 3), QuestState::Active);
    }
    EXPECT_TRUE(hospital->exitDoor->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(hospital->exclamation4->activeSelf());
    EXPECT_TRUE(hospital->hospitalChief->CompareTag("PrimaryObjective"));
    const glm::vec3 door = ZoneOf(*hospital->exitDoor).center;
    avatar().transform().SetPosition({door.x, 0, door.z});
    game_.Seconds(0.2);
    game_.Tap("open");
    game_.Frames(3);  // the remedy run opens with its how-to-play, which stops the game's time
    EXPECT_EQ(game_.world().Get<SceneManager>().activeSceneName(), "RemedyRun");
}

// Back from the house, the avatar stands where it opened the city's door: "Abrir" waits
// until it steps off the door and comes back, so the way just taken is not offered at once.
TEST_F(InteriorScenesTest, BackThroughADoorItIsOfferedOnlyAfterAStepAway) {
    Enter("City", {{kWelcome, 2}});
    GameObject& cityDoor = *game_.Find("Porta da Casa da Tia Mei");
    Use(cityDoor, "open");
    game_.Seconds(2);
    ASSERT_EQ(game_.world().Get<SceneManager>().activeSceneName(), "AuntHouse");
    Use(*game_.Find("Porta da Rua"), "open");
    game_.Seconds(2);
    ASSERT_EQ(game_.world().Get<SceneManager>().activeSceneName(), "City");
    EXPECT_EQ(game_.world().Find("open"), nullptr);
    const glm::vec3 door = ZoneOf(*game_.Find("Porta da Casa da Tia Mei")).center;
    avatar().transform().SetPosition({door.x + 12, 0, door.z});
    game_.Seconds(0.2);
    avatar().transform().SetPosition({door.x, 0, door.z});
    game_.Seconds(0.2);
    EXPECT_NE(game_.world().Find("open"), nullptr);
}

}  // namespace
}  // namespace cid::test
