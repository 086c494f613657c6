/*
 * Turns a quest title and entry number into scene changes: objective tags, visible people and
 * buildings, and exclamation marks. UpdateState picks the reaction by title, and the reaction
 * changes the objects through the inherited helpers, then calls RefreshObjectives once the tags
 * are in place. No progress is stored here; whether a quest has succeeded is asked for when
 * needed. A reaction touches just the objects it names, so the others keep what earlier entries
 * gave them.
 */
#include "game/quests/CityQuestManager.h"

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "game/quests/NPCMovement.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/log/Log.h"

namespace cid {

CID_REGISTER_COMPONENT(CityQuestManager);

namespace {

// These titles are compared character for character with the incoming quest name and are also used
// to query the quest's state. The trailing space here and the accents below are part of the keys,
// so trimming or retyping them would stop the reaction silently.
constexpr const char* kWelcome = "Boas vindas ";
constexpr const char* kNeighbour = "Bom vizinho";
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";
constexpr const char* kReport = "Tapa-buracos Parte II: Denúncia";
constexpr const char* kLifeSaver = "Salva Vidas";
constexpr const char* kSchoolDay = "Primeiro dia de aula";
constexpr const char* kHero = "Herói Social";

// With the highest entry each quest's reaction below handles; the hero's reads whichever
// entry is current.
const bool kQuestTitles = QuestTitlesUsed::Declare(
    {{kWelcome, 7}, {kNeighbour, 1}, {kRescue, 4}, {kReport, 4}, {kLifeSaver, 1}, {kSchoolDay, 6}, kHero});

}  // namespace

void CityQuestManager::DeclareFields(FieldSet<CityQuestManager>& f) {
    f.Add("auntHouse", &CityQuestManager::auntHouse)
        .Add("trashTrigger", &CityQuestManager::trashTrigger)
        .Add("vornTrigger", &CityQuestManager::vornTrigger)
        .Add("vornBuilding", &CityQuestManager::vornBuilding)
        .Add("hospital", &CityQuestManager::hospital)
        .Add("school", &CityQuestManager::school)
        .Add("tree", &CityQuestManager::tree)
        .Add("neighborhood", &CityQuestManager::neighborhood)
        .Add("holes", &CityQuestManager::holes)
        .Add("students", &CityQuestManager::students)
        .Add("auntMei", &CityQuestManager::auntMei)
        .Add("neighbor", &CityQuestManager::neighbor)
        .Add("worker", &CityQuestManager::worker)
        .Add("ombdusman", &CityQuestManager::ombdusman)
        .Add("kid", &CityQuestManager::kid)
        .Add("teacher", &CityQuestManager::teacher)
        .Add("workerExclamation", &CityQuestManager::workerExclamation)
        .Add("ombdusmanExclamation", &CityQuestManager::ombdusmanExclamation)
        .Add("teacherExclamation", &CityQuestManager::teacherExclamation);
    // Optional, so a scene without a minimap can still use this manager.
    f.Find("minimap", &CityQuestManager::minimap, ByName(names::kMinimap), LookupWhen::Creation,
           Need::Optional);
}

// The titles all differ, so at most one reaction runs; an unknown title changes nothing.
void CityQuestManager::UpdateState(const std::string& questName, int newState) {
    if (questName == kWelcome) UpdateQuest01(newState);
    if (questName == kNeighbour) UpdateQuest02(newState);
    if (questName == kRescue) UpdateQuest03(newState);
    if (questName == kReport) UpdateQuest04(newState);
    if (questName == kLifeSaver) UpdateQuest05(newState);
    if (questName == kSchoolDay) UpdateQuest06(newState);
    if (questName == kHero) UpdateHeroQuest(newState);
}

void CityQuestManager::UpdateQuest01(int entry) {
    switch (entry) {
        // The aunt herself is the first goal, so her house is hidden until entry 2 brings it back.
        case 1:
            Off(auntHouse);
            On(auntMei);
            Tag(auntMei, "PrimaryObjective");
            RefreshObjectives();
            break;
        case 2:
            On(auntHouse);
            Tag(auntMei, "Untagged");
            Tag(auntHouse, "PrimaryObjective");
            RefreshObjectives();
            if (GameObject* aunt = Get(auntMei)) {
                // The target is relative to where she stands at this moment: from x = 5 she heads
                // for x = -7. Running entry 2 again would therefore send her a further 12 units
                // from her new position. Without the walking component she simply stays.
                npcMovement = Handle<NPCMovement>(aunt->GetComponent<NPCMovement>());
                if (NPCMovement* walk = npcMovement.get()) walk->DefineDirection(aunt->transform().position() + kAuntWalk);
            }
            break;
        // The goal moves from the house to the trash trigger, so the house must lose its tag or
        // both would be marked.
        case 6:
            Tag(auntHouse, "Untagged");
            Off(auntMei);
            Tag(trashTrigger, "PrimaryObjective");
            RefreshObjectives();
            break;
        case 7:
            Tag(auntHouse, "PrimaryObjective");
            Off(auntMei);
            RefreshObjectives();
            break;
        // Entries 3 to 5 land here, as does any number without a case: the aunt is out of sight
        // and her house is the goal.
        default:
            Off(auntMei);
            Tag(auntHouse, "PrimaryObjective");
            RefreshObjectives();
            break;
    }
    // Asked after the switch, because entry 7 has just tagged the house as the goal and success
    // must take that back. The neighbours then become the goals, whatever tag they had.
    if (QuestSucceeded(kWelcome)) {
        Tag(auntHouse, "Untagged");
        Each(neighborhood, [](GameObject& n) { n.SetTag("PrimaryObjective"); });
        RefreshChatIcons();
        RefreshObjectives();
        RefreshSecundaryObjectives();
    }
}

// Marks just the neighbours tagged "NPC" at this moment; one with another tag is left as it is.
// Entries other than 1 change nothing, not even the minimap.
void CityQuestManager::UpdateQuest02(int entry) {
    if (entry != 1) return;
    Each(neighborhood, [](GameObject& n) {
        if (n.CompareTag("NPC")) n.SetTag("PrimaryObjective");
    });
    RefreshObjectives();
}

// The goal passes from the worker to the neighbour, then to the aunt's house, and at entry 4 to
// the holes or back to the house. The person who is done loses the objective tag in the same step
// that marks the next one.
void CityQuestManager::UpdateQuest03(int entry) {
    const bool bearState = Dialogue::GetItemField("Senhor_Almofadinhas", "State").AsBool();
    Log::Info(bearState ? "True" : "False");
    switch (entry) {
        case 1:
            Tag(neighbor, "NPC");
            Tag(worker, "PrimaryObjective");
            On(workerExclamation);
            break;
        case 2:
            Tag(worker, "Untagged");
            Off(workerExclamation);
            Tag(neighbor, "PrimaryObjective");
            break;
        case 3:
            Tag(neighbor, "NPC");
            Tag(auntHouse, "PrimaryObjective");
            break;
        case 4:
            // The variable decides whether the holes are still the goal: with 0, 1 or 2 they are
            // tagged and shown, and from 3 on the goal is the aunt's house.
            if (VariableAsInt("Buracos") > 2) {
                Tag(auntHouse, "PrimaryObjective");
            } else {
                Each(holes, [](GameObject& hole) {
                    hole.SetTag("PrimaryObjective");
                    hole.SetActive(true);
                });
            }
            break;
        default:
            break;
    }
    // Takes back the marks given by UpdateQuest01 and UpdateQuest02 once the neighbour quest has
    // succeeded. It runs on every update of this quest, whatever the entry, and the tag check
    // spares neighbours that are not marked.
    if (QuestSucceeded(kNeighbour))
        Each(neighborhood, [](GameObject& n) {
            if (n.CompareTag("PrimaryObjective")) n.SetTag("NPC");
        });
    RefreshChatIcons();
    RefreshObjectives();
}

// The goal goes from the trigger to the ombdusman, then to the building, which is shown at that
// point, and back to the ombdusman. The exclamation mark is switched along with the ombdusman's
// tag at entries 2, 3 and 4.
void CityQuestManager::UpdateQuest04(int entry) {
    switch (entry) {
        case 1:
            Tag(vornTrigger, "PrimaryObjective");
            break;
        case 2:
            Tag(ombdusman, "PrimaryObjective");
            On(ombdusmanExclamation);
            Tag(vornTrigger, "Untagged");
            break;
        case 3:
            On(vornBuilding);
            Tag(vornBuilding, "PrimaryObjective");
            Tag(ombdusman, "NPC");
            Off(ombdusmanExclamation);
            break;
        case 4:
            Tag(ombdusman, "PrimaryObjective");
            On(ombdusmanExclamation);
            break;
        default:
            break;
    }
    // Comes after the switch so that success overrides the tag entry 4 may just have set.
    if (QuestSucceeded(kReport)) {
        Log::Info("Quest 3 terminada");
        Tag(ombdusman, "Untagged");
    }
    RefreshObjectives();
}

// Has two stages: entry 1 points to the school, and any other number points to the hospital and
// releases the school. The teacher is shown in both.
void CityQuestManager::UpdateQuest05(int entry) {
    On(teacher);
    if (entry == 1) {
        Tag(school, "PrimaryObjective");
        On(teacher);
        On(teacherExclamation);
    } else {
        Tag(hospital, "PrimaryObjective");
        Tag(school, "Untagged");
    }
    RefreshObjectives();
}

// The goal moves from the aunt's house to the school, the teacher, the tree, the teacher again and
// back to the house. From entry 2 on, each case also untags the goal of the entry before it.
void CityQuestManager::UpdateQuest06(int entry) {
    switch (entry) {
        case 1:
            Tag(auntHouse, "PrimaryObjective");
            break;
        case 2:
            Tag(school, "PrimaryObjective");
            Tag(auntHouse, "Untagged");
            break;
        case 3:
            Tag(school, "Untagged");
            Tag(teacher, "PrimaryObjective");
            On(teacherExclamation);
            break;
        case 4:
            // The tree has to be shown as well as tagged, since it may be inactive until this
            // entry.
            On(tree);
            Tag(teacher, "Untagged");
            Off(teacherExclamation);
            Tag(tree, "PrimaryObjective");
            break;
        case 5:
            Tag(tree, "Untagged");
            Tag(teacher, "PrimaryObjective");
            On(teacherExclamation);
            break;
        case 6:
            Tag(teacher, "Untagged");
            Tag(auntHouse, "PrimaryObjective");
            break;
        default:
            break;
    }
    // Outside the switch, so the students and the teacher are present at any entry, including one
    // reached without passing through the earlier ones.
    Each(students, [](GameObject& s) { s.SetActive(true); });
    On(teacher);
    RefreshObjectives();
}

void CityQuestManager::UpdateHeroQuest(int entry) {
    // An entry number outside the quest reads as unassigned.
    if (entry < 1 || entry > Dialogue::EntryCount(kHero)) return;
    // Entries count from 1, so the check above lets through 1 up to the entry count. One that is
    // not active, for instance already completed, leaves the scene as it is.
    if (Dialogue::GetEntryState(kHero, entry) != QuestState::Active) return;
    // The reaction is the same for whichever entry is active, so a repeated update sets the same
    // tag and mark again.
    Tag(ombdusman, "PrimaryObjective");
    On(ombdusmanExclamation);
    RefreshObjectives();
}

}  // namespace cid
