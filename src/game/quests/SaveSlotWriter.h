#pragma once
// What the quest tracker's autosave calls: the save behaviour of "SaveManager" writes
// the whole game to a numbered slot. A scene without one tracks quests but never saves.

namespace cid {

class SaveSlotWriter {
public:
    virtual ~SaveSlotWriter() = default;
    virtual void Save(int ID) = 0;
};

}  // namespace cid
