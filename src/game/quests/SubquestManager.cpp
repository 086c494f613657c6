/*
 * Moves the secondary-objective tag and the exclamation marks between quest givers and their
 * targets as side quests advance. UpdateState picks the reaction by quest title and passes on the
 * entry number, except for the photographer, whose reaction is the same whatever the entry. Some
 * steps read a counter at the moment of the call, so a changed counter has no effect here until
 * UpdateState runs again. The icon refresh ends each reaction, because it has to come after the
 * last tag change.
 */
#include "game/quests/SubquestManager.h"

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/QuestTitlesUsed.h"

namespace cid {

CID_REGISTER_COMPONENT(SubquestManager);

namespace {

// UpdateState compares these titles with the quest name character by character, so a different
// accent, space or capital would silently switch that quest's reaction off.
constexpr const char* kWaterTank = "Problemas na Caixa Dagua";
constexpr const char* kRecycling = "Reciclagem";
constexpr const char* kLostAndFound = "Achados e Perdidos";
constexpr const char* kSquareRubble = "Entulhos na Praça";
constexpr const char* kPhotographer = "Fotografo";

// With the highest entry each quest's reaction below handles.
const bool kQuestTitles = QuestTitlesUsed::Declare(
    {{kWaterTank, 2}, {kRecycling, 1}, {kLostAndFound, 1}, {kSquareRubble, 1}, kPhotographer});

// SpawnOnCondition tests for the same spelling, so the two must change together.
constexpr const char* kSecondary = "SecundaryObjective";

}  // namespace

void SubquestManager::DeclareFields(FieldSet<SubquestManager>& f) {
    f.Add("farmer", &SubquestManager::farmer)
        .Add("officer", &SubquestManager::officer)
        .Add("mechanic", &SubquestManager::mechanic)
        .Add("tourist", &SubquestManager::tourist)
        .Add("bussinessMan", &SubquestManager::bussinessMan)
        .Add("farmerExclamation", &SubquestManager::farmerExclamation)
        .Add("mechanicExclamation", &SubquestManager::mechanicExclamation)
        .Add("officerExclamation", &SubquestManager::officerExclamation)
        .Add("touristExclamation", &SubquestManager::touristExclamation)
        .Add("bussinessManExclamation", &SubquestManager::bussinessManExclamation)
        .Add("waterBox", &SubquestManager::waterBox)
        .Add("lighthouse", &SubquestManager::lighthouse)
        .Add("goat", &SubquestManager::goat)
        .Add("church", &SubquestManager::church)
        .Add("squareDebris", &SubquestManager::squareDebris)
        .Add("scraps", &SubquestManager::scraps)
        .Add("lostDocs", &SubquestManager::lostDocs);
    f.Find("minimap", &SubquestManager::minimap, ByName(names::kMinimap), LookupWhen::Creation,
           Need::Optional);
}

void SubquestManager::UpdateState(const std::string& questName, int newState) {
    if (questName == kWaterTank) UpdateWaterTank(newState);
    if (questName == kRecycling) UpdateRecycling(newState);
    if (questName == kLostAndFound) UpdateLostAndFound(newState);
    if (questName == kSquareRubble) UpdateSquareRubble(newState);
    if (questName == kPhotographer) UpdatePhotographer();
}

void SubquestManager::TagAll(const std::vector<Handle<GameObject>>& list) {
    Each(list, [](GameObject& o) { o.SetTag(kSecondary); });
}

void SubquestManager::TagIfSet(const Handle<GameObject>& subject) {
    if (GameObject* o = subject.get()) o->SetTag(kSecondary);
}

// Entry 1 moves the tag from the farmer to waterBox, entry 2 moves it back and turns the
// exclamation on, and another number clears both.
void SubquestManager::UpdateWaterTank(int entry) {
    if (entry == 1) {
        Tag(farmer, "Untagged");
        Off(farmerExclamation);
        Tag(waterBox, kSecondary);
    } else if (entry == 2) {
        On(farmerExclamation);
        Tag(waterBox, "Untagged");
        Tag(farmer, kSecondary);
    } else {
        Off(farmerExclamation);
        Tag(waterBox, "Untagged");
        Tag(farmer, "Untagged");
    }
    // Comes after the branches so that success wins: with entry 2 the farmer has just been marked,
    // and this takes the mark off again.
    if (QuestSucceeded(kWaterTank)) {
        Tag(farmer, "Untagged");
        Off(farmerExclamation);
    }
    RefreshSecundaryObjectives();
}

// The mechanic is marked first and entry 1 then removes the tag, so an entry other than 1 leaves
// the mechanic marked.
void SubquestManager::UpdateRecycling(int entry) {
    On(mechanicExclamation);
    Tag(mechanic, kSecondary);
    if (entry == 1) {
        Tag(mechanic, "Untagged");
        // A count of 14 still marks the scraps; 15 does not.
        if (VariableAsInt("Sucata") <= 14) TagAll(scraps);
    }
    if (QuestSucceeded(kRecycling)) Off(mechanicExclamation);
    RefreshSecundaryObjectives();
}

void SubquestManager::UpdateLostAndFound(int entry) {
    if (entry == 1) {
        Tag(officer, "Untagged");
        // With a count of 2 the lostDocs are marked; with 3 the officer, untagged just above, is
        // marked again instead.
        if (VariableAsInt("Documentos_Perdidos") < 3) {
            TagAll(lostDocs);
        } else {
            Tag(officer, kSecondary);
            On(officerExclamation);
        }
    }
    if (QuestSucceeded(kLostAndFound)) Off(officerExclamation);
    RefreshSecundaryObjectives();
}

void SubquestManager::UpdateSquareRubble(int entry) {
    if (entry == 1) {
        Tag(bussinessMan, "Untagged");
        Off(bussinessManExclamation);
        // A count of 9 marks the debris; 10 gives bussinessMan back the tag and exclamation
        // cleared just above.
        if (VariableAsInt("Entulhos") < 10) {
            TagAll(squareDebris);
        } else {
            Tag(bussinessMan, kSecondary);
            On(bussinessManExclamation);
        }
    }
    RefreshSecundaryObjectives();
}

void SubquestManager::UpdatePhotographer() {
    Tag(tourist, "Untagged");
    Off(touristExclamation);
    TagIfSet(lighthouse);
    TagIfSet(goat);
    TagIfSet(church);
    RefreshSecundaryObjectives();
}

}  // namespace cid
