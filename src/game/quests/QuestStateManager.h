#pragma once
// The base of the per-scene quest-state managers on the object tagged "GameManager":
// the tracker tells each one (quest title, entry number) and it retags and switches
// scene objects to show what the player has to do next.
//
// The helpers skip what content left empty or what has gone since, logging each such
// field once, so a stale reference never stops the rest of a reaction.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class MinimapIconScript;
class NPCMovement;

class QuestStateManager : public Behaviour {
public:
    // `newState` is the entry number the quest has reached, never a quest state.
    virtual void UpdateState(const std::string& questName, int newState) = 0;

protected:
    // The object of a field, or null (logged once) when it is empty or gone.
    GameObject* Get(const Handle<GameObject>& field);
    void Tag(const Handle<GameObject>& field, const char* tag);
    void On(const Handle<GameObject>& field);
    void Off(const Handle<GameObject>& field);
    // Calls f on each live element of a list, in order; empty elements are skipped.
    template <typename F>
    void Each(const std::vector<Handle<GameObject>>& list, F&& f) {
        for (const Handle<GameObject>& element : list) {
            if (GameObject* o = element.get())
                f(*o);
            else
                Missing(&list);
        }
    }

    // Minimap refreshes; nothing without a minimap.
    void RefreshObjectives();
    void RefreshSecundaryObjectives();
    void RefreshChatIcons();

    // A dialogue variable as a whole number: truncated, saturating, 0 when missing.
    static int VariableAsInt(const char* name);
    static bool QuestSucceeded(const char* title);

    Handle<MinimapIconScript> minimap;
    Handle<NPCMovement> npcMovement;

private:
    void Missing(const void* field);
    std::vector<const void*> reported_;
};

}  // namespace cid
