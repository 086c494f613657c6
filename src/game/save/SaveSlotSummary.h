#pragma once
// What a load button says of its slot: where the game was saved, the level, and when
// ("Cidade, nível 3, 25/12 às 18:40"), or that the slot is empty or its save damaged.

#include <ctime>
#include <string>

#include "game/savefile/SaveDataFile.h"

namespace cid {

class SaveSlotSummary {
public:
    static constexpr const char* kEmpty = "Nenhum jogo salvo";
    static constexpr const char* kDamaged = "Este jogo está estragado";

    // `savedAt` in the player's local time.
    static std::string Describe(const SaveDataFile& record, const std::string& place, const std::tm& savedAt);
    // When the slot's file was last written, in local time.
    static std::tm SavedAt(int slot);
};

}  // namespace cid
