#pragma once
// The aunt's house: the welcome quest with its tutorial spot, documents and rubbish
// bags, the pothole quest's report to the aunt, the school day's bed and computer.
// Any other quest points at the exit door. Quests are reported in title order, so the
// last one reported decides what the player sees.

#include <string>
#include <vector>

#include "game/quests/QuestStateManager.h"

namespace cid {

class HouseQuestManager : public QuestStateManager {
public:
    Handle<GameObject> auntMei;
    Handle<GameObject> auntExclamation;
    Handle<GameObject> Tutorial;
    Handle<GameObject> exitDoor;
    Handle<GameObject> bedTrigger;
    Handle<GameObject> computerTrigger;
    std::vector<Handle<GameObject>> papers;
    std::vector<Handle<GameObject>> rubishBags;

    void UpdateState(const std::string& questName, int newState) override;

    // The aunt's place in the house and the way she faces there.
    static constexpr glm::vec3 kAuntPlace{-23.5f, 0, -5};
    static constexpr float kAuntYaw = 60;

    static void DeclareFields(FieldSet<HouseQuestManager>& f);

private:
    void UpdateWelcome(int entry);
    void UpdatePotholes(int entry);
    void UpdateSchoolDay(int entry);
    void UpdateOther();
    void PlaceAunt();
    void RemoveTutorial();
};

}  // namespace cid
