/*
 * Turns the quest entry numbers passed to UpdateState into what the hospital scene shows: one
 * object tagged as the primary objective and, during the life-saver quest, an exclamation mark
 * switched on for the current step. UpdateLifeSaver handles one entry per case and undoes just the
 * marks of the entry before it, so it relies on entries arriving in order or on a freshly loaded
 * scene. The inherited helpers skip empty fields, and the minimap is refreshed after the tags
 * change because it shows them.
 */
#include "game/quests/HospitalQuestManager.h"

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(HospitalQuestManager);

namespace {

constexpr const char* kLifeSaver = "Salva Vidas";

// With the highest entry the reaction below handles.
const bool kQuestTitles = QuestTitlesUsed::Declare({{kLifeSaver, 7}});

}  // namespace

void HospitalQuestManager::DeclareFields(FieldSet<HospitalQuestManager>& f) {
    f.Add("dad", &HospitalQuestManager::dad)
        .Add("child", &HospitalQuestManager::child)
        .Add("nurse", &HospitalQuestManager::nurse)
        .Add("hospitalChief", &HospitalQuestManager::hospitalChief)
        .Add("door", &HospitalQuestManager::door)
        .Add("exclamation1", &HospitalQuestManager::exclamation1)
        .Add("exclamation2", &HospitalQuestManager::exclamation2)
        .Add("exclamation3", &HospitalQuestManager::exclamation3)
        .Add("exclamation4", &HospitalQuestManager::exclamation4)
        .Add("exitDoor", &HospitalQuestManager::exitDoor)
        .Add("entrance", &HospitalQuestManager::entrance);
    f.Find("minimap", &HospitalQuestManager::minimap, ByName(names::kMinimap), LookupWhen::Creation,
           Need::Optional);
}

// The title must match exactly; every other title takes the fallback, which leaves the exclamation
// marks as they are.
void HospitalQuestManager::UpdateState(const std::string& questName, int newState) {
    if (questName == kLifeSaver) {
        UpdateLifeSaver(newState);
        return;
    }
    Tag(entrance, "PrimaryObjective");
    Tag(child, "NPC");
    RefreshObjectives();
}

// Entries without a case, such as 0 or 1, change nothing in the switch but still reach the success
// check below it.
void HospitalQuestManager::UpdateLifeSaver(int entry) {
    switch (entry) {
        case 2:
            On(exclamation1);
            Tag(dad, "PrimaryObjective");
            RefreshObjectives();
            break;
        case 3:
            Off(exclamation1);
            On(exclamation2);
            Tag(dad, "Untagged");
            Tag(child, "PrimaryObjective");
            RefreshObjectives();
            break;
        case 4:
            Off(exclamation2);
            On(exclamation3);
            Tag(child, "Untagged");
            Tag(nurse, "PrimaryObjective");
            RefreshObjectives();
            break;
        case 5:
            Off(exclamation3);
            On(exclamation4);
            Tag(nurse, "Untagged");
            Tag(hospitalChief, "PrimaryObjective");
            // Get returns null for an empty or destroyed door, and the door may have no collider,
            // so both are checked before enabling it.
            if (GameObject* exit = Get(exitDoor))
                if (Collider* collider = exit->GetComponent<Collider>()) collider->SetEnabled(true);
            RefreshObjectives();
            break;
        case 6:
            Off(exclamation4);
            On(exclamation3);
            Tag(hospitalChief, "Untagged");
            Tag(nurse, "PrimaryObjective");
            RefreshObjectives();
            break;
        case 7:
            Off(exclamation3);
            On(exclamation2);
            Tag(nurse, "Untagged");
            Tag(child, "PrimaryObjective");
            RefreshObjectives();
            break;
        default:
            break;
    }
    // Runs after the switch because the tracker repeats the last entry once the quest is over.
    // With entry 7, case 7 first marks the child again, then this block takes that mark away and
    // points at the entrance instead.
    if (QuestSucceeded(kLifeSaver)) {
        Off(exclamation2);
        Tag(child, "Untagged");
        Tag(entrance, "PrimaryObjective");
        RefreshChatIcons();
        RefreshObjectives();
    }
}

}  // namespace cid
