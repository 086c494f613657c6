#pragma once
// The hospital: the life-saver quest from the father to the child, the nurse and the
// hospital's chief and back, and the door to the remedy run at entry 5. Any other
// quest points at the entrance.

#include <string>

#include "game/quests/QuestStateManager.h"

namespace cid {

class HospitalQuestManager : public QuestStateManager {
public:
    Handle<GameObject> dad;
    Handle<GameObject> child;
    Handle<GameObject> nurse;
    Handle<GameObject> hospitalChief;
    Handle<GameObject> door;
    Handle<GameObject> exclamation1;
    Handle<GameObject> exclamation2;
    Handle<GameObject> exclamation3;
    Handle<GameObject> exclamation4;
    Handle<GameObject> exitDoor;
    Handle<GameObject> entrance;

    void UpdateState(const std::string& questName, int newState) override;

    static void DeclareFields(FieldSet<HospitalQuestManager>& f);

private:
    void UpdateLifeSaver(int entry);
};

}  // namespace cid
