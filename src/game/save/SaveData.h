#pragma once
// The save behaviour of "SaveManager": gathers the process-wide state of every owner
// into one record and writes it to a numbered slot. The quest tracker calls it after
// every quest change; the object survives scene changes so every later scene saves.
//
// It also owns the two persistent trigger lists (the house's and the city's action
// spots still present), written by the scene-state memories and kept in every save.

#include <optional>
#include <string>
#include <vector>

#include "game/quests/SaveSlotWriter.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {


class SaveData : public Behaviour, public SaveSlotWriter {
public:
    // The avatar, when the scene has one at the first frame.
    Handle<GameObject> player;

    static std::optional<std::vector<std::string>> auntTriggers;
    static std::optional<std::vector<std::string>> cityTriggers;

    void Save(int ID) override;
    // The record a save of the current game would write.
    static SaveDataFile Gather(World& world);

    void Start() override;

    static void DeclareFields(FieldSet<SaveData>& f);
};

}  // namespace cid
