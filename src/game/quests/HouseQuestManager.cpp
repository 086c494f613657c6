/*
 * Maps each quest's entry number to tags, exclamation marks and active objects in the aunt's
 * house. UpdateState picks one reaction by quest title, and each reaction ends by refreshing the
 * minimap, after its tags are set. Some welcome and pothole entries also read a dialogue counter
 * to tell a task still open from one already finished. The aunt is moved through her NPCMovement
 * component when she has one, so that her walk and her placement cannot work against each other.
 */
#include "game/quests/HouseQuestManager.h"

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "game/quests/NPCMovement.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"

namespace cid {

CID_REGISTER_COMPONENT(HouseQuestManager);

namespace {

// The trailing space is part of the title: UpdateState compares whole strings, so trimming it
// would send this quest to UpdateOther.
constexpr const char* kWelcome = "Boas vindas ";
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";
constexpr const char* kSchoolDay = "Primeiro dia de aula";

// With the highest entry each quest's reaction below handles.
const bool kQuestTitles = QuestTitlesUsed::Declare({{kWelcome, 7}, {kRescue, 4}, {kSchoolDay, 6}});

}  // namespace

void HouseQuestManager::DeclareFields(FieldSet<HouseQuestManager>& f) {
    f.Add("auntMei", &HouseQuestManager::auntMei)
        .Add("auntExclamation", &HouseQuestManager::auntExclamation)
        .Add("Tutorial", &HouseQuestManager::Tutorial)
        .Add("exitDoor", &HouseQuestManager::exitDoor)
        .Add("bedTrigger", &HouseQuestManager::bedTrigger)
        .Add("computerTrigger", &HouseQuestManager::computerTrigger)
        .Add("papers", &HouseQuestManager::papers)
        .Add("rubishBags", &HouseQuestManager::rubishBags);
    // A scene without a minimap still works, because the refresh helpers do nothing when this
    // handle is empty.
    f.Find("minimap", &HouseQuestManager::minimap, ByName(names::kMinimap), LookupWhen::Creation,
           Need::Optional);
}

void HouseQuestManager::UpdateState(const std::string& questName, int newState) {
    if (questName == kWelcome)
        UpdateWelcome(newState);
    else if (questName == kRescue)
        UpdatePotholes(newState);
    else if (questName == kSchoolDay)
        UpdateSchoolDay(newState);
    else
        UpdateOther();
}

// Entries 2 to 7 have their own case; anything else, such as 0 or 1, clears the aunt's mark.
void HouseQuestManager::UpdateWelcome(int entry) {
    switch (entry) {
        case 2:
            Tag(auntMei, "PrimaryObjective");
            On(auntExclamation);
            break;
        case 3:
            On(Tutorial);
            Tag(Tutorial, "PrimaryObjective");
            Tag(auntMei, "Untagged");
            Off(auntExclamation);
            // Entry 3 starts the aunt's walk. The rotation is only stored here and is applied when
            // she arrives, since she faces her direction of travel until then.
            if (GameObject* aunt = Get(auntMei)) {
                npcMovement = Handle<NPCMovement>(aunt->GetComponent<NPCMovement>());
                if (NPCMovement* walk = npcMovement.get()) {
                    walk->DefineDirection(kAuntPlace);
                    walk->DefineRotation(EulerToQuat({0, kAuntYaw, 0}));
                }
            }
            break;
        case 4:
            Tag(auntMei, "PrimaryObjective");
            On(auntExclamation);
            // The walk from entry 3 may be unfinished, or may never have run if the scene was
            // loaded at this entry, so she is put in place directly.
            PlaceAunt();
            break;
        case 5:
            RemoveTutorial();
            // The mark is cleared first and put back only if the documents are already collected.
            Tag(auntMei, "Untagged");
            Off(auntExclamation);
            PlaceAunt();
            // Six or more documents count as done: at 6 the aunt is marked again, while at 5, or
            // with the variable missing and read as 0, the papers are switched on.
            if (VariableAsInt("Documentos") > 5) {
                Tag(auntMei, "PrimaryObjective");
                On(auntExclamation);
            } else {
                Each(papers, [](GameObject& paper) { paper.SetActive(true); });
            }
            break;
        case 6:
            RemoveTutorial();
            Tag(auntMei, "Untagged");
            Off(auntExclamation);
            // Three or more bags count as done and the exit becomes the objective; at 2 or fewer
            // every live bag in the list is activated and tagged.
            if (VariableAsInt("Lixos") > 2) {
                Tag(exitDoor, "PrimaryObjective");
            } else {
                Each(rubishBags, [](GameObject& bag) {
                    bag.SetActive(true);
                    bag.SetTag("PrimaryObjective");
                });
            }
            break;
        case 7:
            Tag(auntMei, "PrimaryObjective");
            On(auntExclamation);
            break;
        default:
            Tag(auntMei, "Untagged");
            Off(auntExclamation);
            break;
    }
    RefreshObjectives();
}

// Entry 4 depends on the counter: with "Buracos" at 3 the player is sent to the aunt, while at 2
// it falls to the last branch and the exit stays the objective. That branch also takes every entry
// other than 3 and 4.
void HouseQuestManager::UpdatePotholes(int entry) {
    if (entry == 3) {
        Tag(auntMei, "PrimaryObjective");
        On(auntExclamation);
    } else if (entry == 4 && VariableAsInt("Buracos") > 2) {
        Tag(auntMei, "PrimaryObjective");
        On(auntExclamation);
        Tag(exitDoor, "Untagged");
    } else {
        Tag(auntMei, "Untagged");
        Off(auntExclamation);
        Tag(exitDoor, "PrimaryObjective");
    }
    RefreshObjectives();
}

// Entries 1, 2 and 6 each point at one place. The others, including 3 to 5, clear the bed,
// computer and exit marks, so nothing from an earlier entry lingers.
void HouseQuestManager::UpdateSchoolDay(int entry) {
    Log::Info(std::to_string(entry));
    switch (entry) {
        case 1:
            On(bedTrigger);
            Tag(bedTrigger, "PrimaryObjective");
            break;
        case 2:
            Off(bedTrigger);
            Tag(exitDoor, "PrimaryObjective");
            break;
        case 6:
            On(computerTrigger);
            Tag(computerTrigger, "PrimaryObjective");
            break;
        default:
            Off(bedTrigger);
            Off(computerTrigger);
            Tag(bedTrigger, "Untagged");
            Tag(computerTrigger, "Untagged");
            Tag(exitDoor, "Untagged");
            break;
    }
    RefreshObjectives();
}

void HouseQuestManager::UpdateOther() {
    Tag(auntMei, "Untagged");
    Off(auntExclamation);
    Tag(exitDoor, "PrimaryObjective");
    RefreshObjectives();
}

// Placing the aunt also ends a walk still on its way, or it would carry her off again.
void HouseQuestManager::PlaceAunt() {
    // PlaceAt ends a running walk as well as moving her, so setting the transform directly is left
    // for an aunt without that component. Both ways use the full position including its height of
    // 0, whereas a walk keeps the height she already has.
    GameObject* aunt = Get(auntMei);
    if (!aunt) return;
    if (auto* walk = aunt->GetComponent<NPCMovement>())
        walk->PlaceAt(kAuntPlace);
    else
        aunt->transform().SetPosition(kAuntPlace);
}

// The tutorial spot is removed once; later entries find it gone and skip it quietly.
void HouseQuestManager::RemoveTutorial() {
    if (GameObject* spot = Tutorial.get()) world().Destroy(*spot);
}

}  // namespace cid
