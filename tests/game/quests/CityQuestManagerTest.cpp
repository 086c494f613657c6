// The city's main quest line and side quests: what each reported entry shows, with the
// counters one below and at their limits.

#include <gtest/gtest.h>

#include "QuestManagerScene.h"
#include "game/quests/CityQuestManager.h"
#include "game/quests/NPCMovement.h"
#include "game/quests/SubquestManager.h"
#include "platform/log/Log.h"

namespace cid::test {
namespace {

// Drives the city's two managers, CityQuestManager and SubquestManager, against one scene and
// checks the tags and active flags they leave. RunCases loads kCity anew for each table row, sets
// the journal, reports one entry and compares the minimap's icons with the tags. The other tests
// report by hand, and where they do so more than once, each report starts from what the last one
// left. A ~ in a list is an empty slot that a manager must step over.
constexpr const char* kCity = R"(
  - name: Game Manager
    tag: GameManager
    components:
      - type: CityQuestManager
        auntHouse: Casa da Tia
        trashTrigger: Lixeira
        vornTrigger: Denuncia
        vornBuilding: Ouvidoria
        hospital: Hospital
        school: Escola
        tree: Arvore
        neighborhood: [Vizinho 1, Vizinho 2, Vizinho 3]
        holes: [Buraco 1, ~, Buraco 2]
        students: [Aluno 1, Aluno 2]
        auntMei: Tia Mei
        neighbor: Vizinha
        worker: Operario
        ombdusman: Ouvidor
        kid: Crianca
        teacher: Professora
        workerExclamation: Operario/Marca
        ombdusmanExclamation: Ouvidor/Marca
        teacherExclamation: Professora/Marca
      - type: SubquestManager
        farmer: Fazendeiro
        officer: Policial
        mechanic: Mecanico
        tourist: Turista
        bussinessMan: Empresario
        farmerExclamation: Fazendeiro/Marca
        mechanicExclamation: Mecanico/Marca
        officerExclamation: Policial/Marca
        touristExclamation: Turista/Marca
        bussinessManExclamation: Empresario/Marca
        waterBox: Caixa Dagua
        lighthouse: Farol
        church: Igreja
        squareDebris: [Entulho 1, ~]
        scraps: [Sucata 1]
        lostDocs: [Documento 1]
  - name: Casa da Tia
  - name: Lixeira
  - name: Denuncia
  - name: Ouvidoria
    active: false
  - name: Hospital
  - name: Escola
  - name: Arvore
    active: false
  - {name: Vizinho 1, tag: NPC}
  - {name: Vizinho 2, tag: NPC}
  - {name: Vizinho 3}
  - {name: Buraco 1, active: false}
  - {name: Buraco 2, active: false}
  - {name: Aluno 1, active: false}
  - {name: Aluno 2, active: false}
  - name: Tia Mei
    components:
      - type: NPCMovement
  - {name: Vizinha}
  - {name: Crianca}
  - name: Operario
    children: [{name: Marca, active: false}]
  - name: Ouvidor
    children: [{name: Marca, active: false}]
  - name: Professora
    active: false
    children: [{name: Marca, active: false}]
  - name: Fazendeiro
    children: [{name: Marca}]
  - name: Policial
    children: [{name: Marca, active: false}]
  - name: Mecanico
    children: [{name: Marca, active: false}]
  - name: Turista
    tag: SecundaryObjective
    children: [{name: Marca}]
  - name: Empresario
    children: [{name: Marca}]
  - {name: Caixa Dagua}
  - {name: Farol}
  - {name: Igreja}
  - {name: Entulho 1}
  - {name: Sucata 1}
  - {name: Documento 1}
)";

// The space at the end belongs to the title. A row below reports it without the space and expects
// the scene as loaded: house on and aunt untagged, the opposite of entry 1.
constexpr const char* kWelcome = "Boas vindas ";
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";
constexpr const char* kReport = "Tapa-buracos Parte II: Denúncia";

template <typename Manager>
void RunCases(const std::vector<ManagerCase>& cases) {
    for (const ManagerCase& c : cases) {
        QuestManagerScene s;
        s.Start(kCity);
        s.Run<Manager>(c);
        // No frame runs between the report and this count, so the icons have to match as soon as
        // UpdateState returns.
        s.ExpectIconsFollowTags();
    }
}

// Vizinho 3 has no NPC tag in kCity, which tells two cases apart: Bom vizinho entry 1 leaves him
// Untagged, while entry 4 of the finished welcome quest tags him too. Entries outside a quest's
// list are tried as well, such as 9 for Herói Social, which has two.
TEST(CityQuestManager, MainQuestEntries) {
    // With Buracos at 2, entry 4 of the rescue shows and tags the holes; at 3 it hides them and
    // sends the player to Casa da Tia. An entry can also change once its quest has succeeded:
    // entry 4 of the report tags Ouvidor while the quest is open and leaves him Untagged
    // afterwards.
    RunCases<CityQuestManager>({
        {kWelcome, 1, {}, {}, {"Casa da Tia=off", "Tia Mei=on", "Tia Mei=PrimaryObjective"}},
        {kWelcome, 2, {}, {}, {"Casa da Tia=on", "Casa da Tia=PrimaryObjective", "Tia Mei=Untagged"}},
        {kWelcome, 3, {}, {}, {"Tia Mei=off", "Casa da Tia=PrimaryObjective"}},
        {kWelcome, 0, {}, {}, {"Tia Mei=off", "Casa da Tia=PrimaryObjective"}},
        {kWelcome, 6, {}, {}, {"Casa da Tia=Untagged", "Tia Mei=off", "Lixeira=PrimaryObjective"}},
        {kWelcome, 7, {}, {}, {"Casa da Tia=PrimaryObjective", "Tia Mei=off"}},
        {kWelcome, 4, {}, {kWelcome},
         {"Casa da Tia=Untagged", "Vizinho 1=PrimaryObjective", "Vizinho 3=PrimaryObjective"}},
        {"Boas vindas", 1, {}, {}, {"Casa da Tia=on", "Tia Mei=Untagged"}},
        {"Bom vizinho", 1, {}, {}, {"Vizinho 1=PrimaryObjective", "Vizinho 2=PrimaryObjective", "Vizinho 3=Untagged"}},
        {"Bom vizinho", 2, {}, {}, {"Vizinho 1=NPC"}},
        {kRescue, 1, {}, {}, {"Vizinha=NPC", "Operario=PrimaryObjective", "Marca=on"}},
        {kRescue, 2, {}, {}, {"Operario=Untagged", "Vizinha=PrimaryObjective"}},
        {kRescue, 3, {}, {}, {"Vizinha=NPC", "Casa da Tia=PrimaryObjective"}},
        {kRescue, 4, {{"Buracos", 2}}, {},
         {"Buraco 1=on", "Buraco 1=PrimaryObjective", "Buraco 2=on", "Casa da Tia=Untagged"}},
        {kRescue, 4, {{"Buracos", 3}}, {}, {"Buraco 1=off", "Casa da Tia=PrimaryObjective"}},
        {kReport, 1, {}, {}, {"Denuncia=PrimaryObjective"}},
        {kReport, 2, {}, {}, {"Ouvidor=PrimaryObjective", "Denuncia=Untagged"}},
        {kReport, 3, {}, {}, {"Ouvidoria=on", "Ouvidoria=PrimaryObjective", "Ouvidor=NPC"}},
        {kReport, 4, {}, {}, {"Ouvidor=PrimaryObjective"}},
        {kReport, 4, {}, {kReport}, {"Ouvidor=Untagged"}},
        {"Salva Vidas", 1, {}, {}, {"Escola=PrimaryObjective", "Professora=on", "Hospital=Untagged"}},
        {"Salva Vidas", 3, {}, {}, {"Hospital=PrimaryObjective", "Escola=Untagged", "Professora=on"}},
        {"Primeiro dia de aula", 1, {}, {}, {"Casa da Tia=PrimaryObjective", "Aluno 1=on", "Professora=on"}},
        {"Primeiro dia de aula", 2, {}, {}, {"Escola=PrimaryObjective", "Casa da Tia=Untagged"}},
        {"Primeiro dia de aula", 3, {}, {}, {"Escola=Untagged", "Professora=PrimaryObjective"}},
        {"Primeiro dia de aula", 4, {}, {}, {"Arvore=on", "Arvore=PrimaryObjective", "Professora=Untagged"}},
        {"Primeiro dia de aula", 5, {}, {}, {"Arvore=Untagged", "Professora=PrimaryObjective"}},
        {"Primeiro dia de aula", 6, {}, {}, {"Professora=Untagged", "Casa da Tia=PrimaryObjective", "Aluno 2=on"}},
        {"Herói Social", 1, {}, {}, {"Ouvidor=Untagged"}},
        {"Herói Social", 9, {}, {}, {"Ouvidor=Untagged"}},
    });
}

// Each counter is tried one below its limit and at it: 14 and 15 for Sucata, 2 and 3 for
// Documentos_Perdidos, 9 and 10 for Entulhos. The limits don't come from the lists, as kCity has a
// single scrap, document and piece of debris. At the limit Policial and Empresario become the
// objective at once, but Mecanico stays untagged until entry 2 is reported.
TEST(CityQuestManager, SideQuestEntries) {
    RunCases<SubquestManager>({
        {"Problemas na Caixa Dagua", 1, {}, {}, {"Fazendeiro=Untagged", "Caixa Dagua=SecundaryObjective"}},
        {"Problemas na Caixa Dagua", 2, {}, {}, {"Fazendeiro=SecundaryObjective", "Caixa Dagua=Untagged"}},
        {"Problemas na Caixa Dagua", 2, {}, {"Problemas na Caixa Dagua"}, {"Fazendeiro=Untagged"}},
        {"Problemas na Caixa Dagua", 0, {}, {}, {"Fazendeiro=Untagged", "Caixa Dagua=Untagged"}},
        {"Reciclagem", 1, {{"Sucata", 14}}, {}, {"Mecanico=Untagged", "Sucata 1=SecundaryObjective"}},
        {"Reciclagem", 1, {{"Sucata", 15}}, {}, {"Mecanico=Untagged", "Sucata 1=Untagged"}},
        {"Reciclagem", 2, {}, {}, {"Mecanico=SecundaryObjective"}},
        {"Achados e Perdidos", 1, {{"Documentos_Perdidos", 2}}, {}, {"Documento 1=SecundaryObjective", "Policial=Untagged"}},
        {"Achados e Perdidos", 1, {{"Documentos_Perdidos", 3}}, {}, {"Documento 1=Untagged", "Policial=SecundaryObjective"}},
        {"Entulhos na Praça", 1, {{"Entulhos", 9}}, {}, {"Entulho 1=SecundaryObjective", "Empresario=Untagged"}},
        {"Entulhos na Praça", 1, {{"Entulhos", 10}}, {}, {"Entulho 1=Untagged", "Empresario=SecundaryObjective"}},
        {"Fotografo", 5, {}, {}, {"Turista=Untagged", "Farol=SecundaryObjective", "Igreja=SecundaryObjective"}},
    });
}

// The marks are children named alike, so they are checked through their givers.
TEST(CityQuestManager, MarksFollowTheirGivers) {
    QuestManagerScene s;
    s.Start(kCity);
    auto* city = s.world().FindObjectOfType<CityQuestManager>();
    auto* side = s.world().FindObjectOfType<SubquestManager>();
    const auto mark = [&](const char* giver) { return s.Any(giver)->transform().Find("Marca")->gameObject().activeSelf(); };
    city->UpdateState(kReport, 2);
    EXPECT_TRUE(mark("Ouvidor"));
    city->UpdateState(kReport, 3);
    EXPECT_FALSE(mark("Ouvidor"));
    // Enough scraps with the quest still open: the table expects Mecanico to be untagged at this
    // point, so his mark is not simply a copy of his tag.
    Dialogue::SetVariable("Sucata", 15);
    side->UpdateState("Reciclagem", 1);
    EXPECT_TRUE(mark("Mecanico")) << "his mark stays on while he waits";
    // Changing the journal moves nothing in the scene by itself, as no tracker passes it on; the
    // same entry has to be reported again for the manager to act on the new state.
    Dialogue::SetQuestState("Reciclagem", QuestState::Success);
    side->UpdateState("Reciclagem", 1);
    EXPECT_FALSE(mark("Mecanico"));
    // This mark is on in kCity, unlike those of Ouvidor and Mecanico, so false here means that the
    // report switched it off.
    side->UpdateState("Fotografo", 1);
    EXPECT_FALSE(mark("Turista"));
    // The entry's own state counts here: without this line the same report leaves Ouvidor
    // untagged, as the table's row for entry 1 shows.
    Dialogue::SetEntryState("Herói Social", 1, QuestState::Active);
    city->UpdateState("Herói Social", 1);
    EXPECT_TRUE(mark("Ouvidor"));
    EXPECT_EQ(s.Any("Ouvidor")->tag(), "PrimaryObjective");
}

TEST(CityQuestManager, TheAuntWalksTwelveUnitsAwayFromTheHouse) {
    QuestManagerScene s;
    s.Start(kCity);
    s.world().FindObjectOfType<CityQuestManager>()->UpdateState(kWelcome, 2);
    // She starts at the origin and walks 2 units a second, the speed NPCMovement has when the
    // scene sets none, so twelve units take 6 seconds and 7 leave one to spare. The comparison is
    // exact because a finished walk ends on its target.
    s.Seconds(7);
    EXPECT_EQ(s.Any("Tia Mei")->transform().position(), CityQuestManager::kAuntWalk);
}

TEST(CityQuestManager, TheRescueQuestLogsTheBearsStateAndTheReportItsEnd) {
    QuestManagerScene s;
    s.Start(kCity);
    auto* city = s.world().FindObjectOfType<CityQuestManager>();
    city->UpdateState(kRescue, 1);
    EXPECT_TRUE(s.Logged("False"));
    Dialogue::SetQuestState(kReport, QuestState::Success);
    city->UpdateState(kReport, 4);
    EXPECT_TRUE(s.Logged("Quest 3 terminada"));
}

TEST(CityQuestManager, EmptyAndRemovedObjectsAreSkippedAndReportedOncePerField) {
    QuestManagerScene s;
    s.Start(kCity);
    // With Buraco 2 gone, one of the three slots in holes is still filled. Operario's mark is his
    // child and the object of workerExclamation. Without the Minimap, tagging has to work with no
    // icons to update.
    s.world().Destroy(*s.Any("Buraco 2"));
    s.world().Destroy(*s.Any("Operario"));
    s.world().Destroy(*s.Any("Minimap"));
    s.Frames(1);
    auto* city = s.world().FindObjectOfType<CityQuestManager>();
    city->UpdateState(kRescue, 4);
    city->UpdateState(kRescue, 4);
    city->UpdateState(kRescue, 1);
    city->UpdateState(kRescue, 1);
    EXPECT_EQ(s.Any("Buraco 1")->tag(), "PrimaryObjective");
    int holes = 0, worker = 0;
    for (const LogLine& line : Log::Lines()) {
        // Each find adds 1 or 0, so this counts log lines. Two unusable slots over two reports
        // could have given four lines for holes; one is expected.
        holes += line.text.find("field holes") != std::string::npos;
        // The space after worker keeps lines about workerExclamation out of the count.
        worker += line.text.find("field worker ") != std::string::npos;
    }
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(worker, 1);
}

}  // namespace
}  // namespace cid::test
