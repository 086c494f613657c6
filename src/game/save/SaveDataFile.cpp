/*
 * Names a slot's file by its number: slot 3 gives savedata3.xml.
 */
#include "game/save/SaveDataFile.h"

#include <fmt/format.h>

namespace cid {

std::string SaveDataFile::FileName(int slot) { return fmt::format("savedata{}.xml", slot); }

}  // namespace cid
