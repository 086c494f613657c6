#pragma once
// The city's quest-state manager: for each of the seven main quests and the entry it
// has reached, tags the current objectives "PrimaryObjective", takes the tag off what is
// done, shows or hides the quest givers' marks, buildings and people, sends the aunt
// walking, then refreshes the minimap.

#include <string>
#include <vector>

#include "game/quests/QuestStateManager.h"

namespace cid {

class CityQuestManager : public QuestStateManager {
public:
    Handle<GameObject> auntHouse;
    Handle<GameObject> trashTrigger;
    Handle<GameObject> vornTrigger;
    Handle<GameObject> vornBuilding;
    Handle<GameObject> hospital;
    Handle<GameObject> school;
    Handle<GameObject> tree;
    std::vector<Handle<GameObject>> neighborhood;
    std::vector<Handle<GameObject>> holes;
    std::vector<Handle<GameObject>> students;
    Handle<GameObject> auntMei;
    Handle<GameObject> neighbor;
    Handle<GameObject> worker;
    Handle<GameObject> ombdusman;
    Handle<GameObject> kid;
    Handle<GameObject> teacher;
    Handle<GameObject> workerExclamation;
    Handle<GameObject> ombdusmanExclamation;
    Handle<GameObject> teacherExclamation;

    void UpdateState(const std::string& questName, int newState) override;

    // Where the aunt walks when the welcome quest reaches entry 2: this far from where she stands.
    static constexpr glm::vec3 kAuntWalk{-12, 0, 0};

    static void DeclareFields(FieldSet<CityQuestManager>& f);

private:
    void UpdateQuest01(int entry);
    void UpdateQuest02(int entry);
    void UpdateQuest03(int entry);
    void UpdateQuest04(int entry);
    void UpdateQuest05(int entry);
    void UpdateQuest06(int entry);
    void UpdateHeroQuest(int entry);
};

}  // namespace cid
