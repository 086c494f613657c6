#pragma once
// The quest tracker: follows every active quest of the quest journal through its
// numbered entries. It watches each quest's current entry; when that entry changes it
// moves on to the next one, tells every quest-state manager of the scene (quest title,
// entry number), and has the game saved to slot 0 a tenth of a second later.
//
// The list of tracked quests is process-wide, so it survives scene changes; a load puts
// it back with loadedQuests set, and the next tracker then takes it unchanged instead
// of rebuilding it from the quest journal.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestState.h"
#include "platform/core/Routine.h"

namespace cid {

class MinimapIconScript;
class QuestStateManager;

class QuestManager : public Behaviour {
public:
    // Index for index: the current entry of each tracked quest (0: none was active).
    static std::vector<std::int32_t> currentQuestsEntry;
    static std::vector<std::string> activeQuestsName;
    static bool loadedQuests;

    // A loaded game's lists: marked as loaded and as the ones on disk.
    static void AdoptLoaded(std::vector<std::string> names, std::vector<std::int32_t> entries);
    // A new game: no tracked quest, nothing loaded.
    static void ResetQuests();

    std::vector<Handle<QuestStateManager>> questStateManager;
    Handle<MinimapIconScript> minimap;
    // The save behaviour of "SaveManager" (a SaveSlotWriter), or empty.
    Handle<Component> save;

    // Rebuilds the list from the quest journal, or after a load reactivates the loaded
    // quests; tells the managers each quest's entry and watches it.
    void UpdateQuestManager();
    void UnregisterFunction();
    // The watched entry of `title` changed (to whatever state).
    void OnQuestStateChanged(const std::string& title, QuestState newState);

    static constexpr double kSaveDelay = 0.1;
    static constexpr int kAutosaveSlot = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<QuestManager>& f);

private:
    void Watch(const std::string& title, int entry);
    void Unwatch(const std::string& title, int entry);
    void Tell(const std::string& title, int entry);
    Routine SaveSoon();
    void WriteSave();
    // Writes a save still waiting for its delay, at once.
    void FlushPendingSave();

    // The lists as last written to a save (or loaded, or first tracked): a first frame
    // that rebuilds different ones, such as after a minigame was won, saves them.
    struct TrackedLists {
        std::vector<std::string> names;
        std::vector<std::int32_t> entries;
        bool operator==(const TrackedLists&) const = default;
    };
    static std::optional<TrackedLists> lastSaved_;
    static TrackedLists Current() { return {activeQuestsName, currentQuestsEntry}; }

    // Saves asked for whose delay has not yet passed.
    int pendingSaves_ = 0;
    bool managersFound_ = false;
};

}  // namespace cid
