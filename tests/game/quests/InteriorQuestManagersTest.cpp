// The aunt's house and the hospital: what each reported entry shows, the counters at
// their limits, the aunt's place, and the last report winning.

#include <gtest/gtest.h>

#include "QuestManagerScene.h"
#include "game/quests/HospitalQuestManager.h"
#include "game/quests/HouseQuestManager.h"
#include "game/quests/NPCMovement.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"

namespace cid::test {
namespace {

// Checks HouseQuestManager and HospitalQuestManager, each in a small scene of its own. The entry
// tables run through RunCases with a new scene for each row; the remaining tests keep one scene
// over several reports, to see how a later one deals with what an earlier one did. Things to be
// shown, such as the papers and the bed, start inactive in kHouse, so an "on" means that the
// report woke them. Tia Mei's mark is the only Marca there, which lets a row name it directly.
constexpr const char* kHouse = R"(
  - name: Game Manager
    tag: GameManager
    components:
      - type: HouseQuestManager
        auntMei: Tia Mei
        auntExclamation: Tia Mei/Marca
        Tutorial: Tutorial
        exitDoor: Porta
        bedTrigger: Cama
        computerTrigger: Computador
        papers: [Papel 1, ~, Papel 2]
        rubishBags: [Saco 1]
  - name: Tia Mei
    components:
      - type: NPCMovement
    children: [{name: Marca, active: false}]
  - {name: Tutorial, active: false}
  - {name: Porta}
  - {name: Cama, active: false}
  - {name: Computador, active: false}
  - {name: Papel 1, active: false}
  - {name: Papel 2, active: false}
  - {name: Saco 1, active: false}
)";

// The marks have names of their own here and stand apart from the people, so a row can check each
// one directly. Saida's collider starts disabled because the test of entry 5 expects the report to
// enable it.
constexpr const char* kHospital = R"(
  - name: Game Manager
    tag: GameManager
    components:
      - type: HospitalQuestManager
        dad: Pai
        child: Filho
        nurse: Enfermeira
        hospitalChief: Diretor
        door: Porta
        exclamation1: Marca 1
        exclamation2: Marca 2
        exclamation3: Marca 3
        exclamation4: Marca 4
        exitDoor: Saida
        entrance: Entrada
  - {name: Pai}
  - {name: Filho}
  - {name: Enfermeira}
  - {name: Diretor}
  - {name: Porta}
  - {name: Marca 1, active: false}
  - {name: Marca 2, active: false}
  - {name: Marca 3, active: false}
  - {name: Marca 4, active: false}
  - name: Saida
    components:
      - type: BoxCollider
        enabled: false
  - {name: Entrada}
)";

constexpr const char* kWelcome = "Boas vindas ";
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";

template <typename Manager>
void RunCases(const char* scene, const std::vector<ManagerCase>& cases) {
    for (const ManagerCase& c : cases) {
        QuestManagerScene s;
        s.Start(scene);
        s.Run<Manager>(c);
        s.ExpectIconsFollowTags();
    }
}

// The papers stay out with Documentos at 5 and go at 6, when Tia Mei becomes the objective; the
// bag goes when Lixos reaches 3, and Porta is next. The limits don't come from the lists, as
// kHouse has two papers and one bag. The rescue rows fit the city's: with Buracos at 2 the player
// is sent out by Porta, and at 3 to the aunt, whose house the city then tags.
TEST(HouseQuestManager, Entries) {
    RunCases<HouseQuestManager>(
        kHouse,
        {
            {kWelcome, 2, {}, {}, {"Tia Mei=PrimaryObjective", "Marca=on"}},
            {kWelcome, 3, {}, {}, {"Tutorial=on", "Tutorial=PrimaryObjective", "Tia Mei=Untagged"}},
            {kWelcome, 4, {}, {}, {"Tia Mei=PrimaryObjective", "Marca=on"}},
            {kWelcome, 5, {{"Documentos", 5}}, {}, {"Papel 1=on", "Papel 2=on", "Tia Mei=Untagged", "Marca=off"}},
            {kWelcome, 5, {{"Documentos", 6}}, {}, {"Papel 1=off", "Tia Mei=PrimaryObjective", "Marca=on"}},
            {kWelcome, 6, {{"Lixos", 2}}, {}, {"Saco 1=on", "Saco 1=PrimaryObjective", "Porta=Untagged"}},
            {kWelcome, 6, {{"Lixos", 3}}, {}, {"Saco 1=off", "Porta=PrimaryObjective"}},
            {kWelcome, 7, {}, {}, {"Tia Mei=PrimaryObjective"}},
            {kWelcome, 1, {}, {}, {"Tia Mei=Untagged", "Marca=off"}},
            {kRescue, 3, {}, {}, {"Tia Mei=PrimaryObjective", "Porta=Untagged"}},
            {kRescue, 4, {{"Buracos", 3}}, {}, {"Tia Mei=PrimaryObjective", "Porta=Untagged"}},
            {kRescue, 4, {{"Buracos", 2}}, {}, {"Tia Mei=Untagged", "Porta=PrimaryObjective"}},
            {kRescue, 1, {}, {}, {"Tia Mei=Untagged", "Porta=PrimaryObjective"}},
            {"Primeiro dia de aula", 1, {}, {}, {"Cama=on", "Cama=PrimaryObjective"}},
            {"Primeiro dia de aula", 2, {}, {}, {"Cama=off", "Porta=PrimaryObjective"}},
            {"Primeiro dia de aula", 6, {}, {}, {"Computador=on", "Computador=PrimaryObjective"}},
            {"Primeiro dia de aula", 3, {}, {}, {"Cama=off", "Computador=off", "Porta=Untagged"}},
            {"Bom vizinho", 1, {}, {}, {"Tia Mei=Untagged", "Porta=PrimaryObjective"}},
        });
}

TEST(HouseQuestManager, TheAuntWalksToHerPlaceAndTurnsOrIsPlacedThereAtOnce) {
    QuestManagerScene s;
    s.Start(kHouse);
    auto* house = s.world().FindObjectOfType<HouseQuestManager>();
    GameObject& aunt = *s.Any("Tia Mei");
    house->UpdateState(kWelcome, 3);
    s.Seconds(1);
    // Stops the test if she has already arrived: with no walk under way, placing her would show
    // nothing about ending one.
    ASSERT_TRUE(aunt.GetComponent<NPCMovement>()->isMoving);
    house->UpdateState(kWelcome, 4);
    EXPECT_EQ(aunt.transform().position(), HouseQuestManager::kAuntPlace);
    EXPECT_FALSE(aunt.GetComponent<NPCMovement>()->isMoving) << "placing her ends the walk";
    // Another second gives a walk that had not ended the time to carry her off again.
    s.Seconds(1);
    EXPECT_EQ(aunt.transform().position(), HouseQuestManager::kAuntPlace);
    EXPECT_NEAR(aunt.transform().eulerAngles().y, HouseQuestManager::kAuntYaw, 0.01);
}

TEST(HouseQuestManager, TheTutorialSpotIsRemovedOnce) {
    QuestManagerScene s;
    s.Start(kHouse);
    auto* house = s.world().FindObjectOfType<HouseQuestManager>();
    house->UpdateState(kWelcome, 5);
    // The frame completes the removal, so entry 6 meets a reference whose object is gone. The
    // city's tests expect such a case to be logged by field for holes and worker; this field must
    // stay silent.
    s.Frames(1);
    house->UpdateState(kWelcome, 6);
    s.Frames(1);
    EXPECT_FALSE(s.Logged("field Tutorial")) << "a spot already removed is not a fault";
}

// Titles reach the house in byte order: "Bom vizinho" after "Boas vindas " wins.
TEST(HouseQuestManager, TheLastReportWins) {
    QuestManagerScene s;
    s.Start(kHouse);
    auto* house = s.world().FindObjectOfType<HouseQuestManager>();
    // Boas sorts before Bom because a comes before m. Entry 2 first makes Tia Mei the objective,
    // so the checks below also show that the second report clears what the first one set.
    house->UpdateState(kWelcome, 2);
    house->UpdateState("Bom vizinho", 1);
    EXPECT_EQ(s.Any("Tia Mei")->tag(), "Untagged");
    EXPECT_EQ(s.Any("Porta")->tag(), "PrimaryObjective");
}

// The marks go from person to person: 1 for Pai, 2 for Filho, 3 for Enfermeira, 4 for Diretor,
// then back through 3 and 2 at entries 6 and 7. Entry 7 has two outcomes: Filho while the quest is
// open, and Entrada with mark 2 off once Salva Vidas has succeeded.
TEST(HospitalQuestManager, Entries) {
    RunCases<HospitalQuestManager>(
        kHospital,
        {
            {"Salva Vidas", 1, {}, {}, {"Pai=Untagged", "Entrada=Untagged", "Marca 1=off"}},
            {"Salva Vidas", 2, {}, {}, {"Marca 1=on", "Pai=PrimaryObjective"}},
            {"Salva Vidas", 3, {}, {}, {"Marca 1=off", "Marca 2=on", "Pai=Untagged", "Filho=PrimaryObjective"}},
            {"Salva Vidas", 4, {}, {}, {"Marca 2=off", "Marca 3=on", "Filho=Untagged", "Enfermeira=PrimaryObjective"}},
            {"Salva Vidas", 5, {}, {}, {"Marca 3=off", "Marca 4=on", "Diretor=PrimaryObjective"}},
            {"Salva Vidas", 6, {}, {}, {"Marca 4=off", "Marca 3=on", "Enfermeira=PrimaryObjective"}},
            {"Salva Vidas", 7, {}, {}, {"Marca 3=off", "Marca 2=on", "Filho=PrimaryObjective"}},
            {"Salva Vidas", 7, {}, {"Salva Vidas"}, {"Marca 2=off", "Filho=Untagged", "Entrada=PrimaryObjective"}},
            {"Primeiro dia de aula", 3, {}, {}, {"Entrada=PrimaryObjective", "Filho=NPC"}},
        });
}

TEST(HospitalQuestManager, EntryFiveOpensTheWayToTheRemedyRun) {
    QuestManagerScene s;
    s.Start(kHospital);
    auto* hospital = s.world().FindObjectOfType<HospitalQuestManager>();
    Collider* exit = s.Any("Saida")->GetComponent<Collider>();
    // Were the collider enabled already, the check after entry 5 would prove nothing.
    ASSERT_FALSE(exit->enabled());
    hospital->UpdateState("Salva Vidas", 5);
    EXPECT_TRUE(exit->enabled());
    // Just the collider goes, not Saida, so exitDoor still refers to an object, but one with
    // nothing to enable. The exit pointer must not be used from here on.
    s.world().Destroy(*exit);
    s.Frames(1);
    hospital->UpdateState("Salva Vidas", 5);
    EXPECT_EQ(s.Any("Diretor")->tag(), "PrimaryObjective") << "a door without a collider changes nothing else";
}

}  // namespace
}  // namespace cid::test
