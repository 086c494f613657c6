#pragma once
// The city's five side quests, marked "SecundaryObjective" so the minimap shows them
// with the secondary icon: the water tank, recycling, lost and found, the square's
// rubble and the photographer.

#include <string>
#include <vector>

#include "game/quests/QuestStateManager.h"

namespace cid {

class SubquestManager : public QuestStateManager {
public:
    Handle<GameObject> farmer;
    Handle<GameObject> officer;
    Handle<GameObject> mechanic;
    Handle<GameObject> tourist;
    Handle<GameObject> bussinessMan;
    Handle<GameObject> farmerExclamation;
    Handle<GameObject> mechanicExclamation;
    Handle<GameObject> officerExclamation;
    Handle<GameObject> touristExclamation;
    Handle<GameObject> bussinessManExclamation;
    Handle<GameObject> waterBox;
    Handle<GameObject> lighthouse;
    Handle<GameObject> goat;
    Handle<GameObject> church;
    std::vector<Handle<GameObject>> squareDebris;
    std::vector<Handle<GameObject>> scraps;
    std::vector<Handle<GameObject>> lostDocs;

    void UpdateState(const std::string& questName, int newState) override;

    static void DeclareFields(FieldSet<SubquestManager>& f);

private:
    void UpdateWaterTank(int entry);
    void UpdateRecycling(int entry);
    void UpdateLostAndFound(int entry);
    void UpdateSquareRubble(int entry);
    void UpdatePhotographer();
    void TagAll(const std::vector<Handle<GameObject>>& list);
    // The photo subjects may be left empty in the editor.
    static void TagIfSet(const Handle<GameObject>& subject);
};

}  // namespace cid
