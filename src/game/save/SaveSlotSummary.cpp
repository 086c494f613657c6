#include "game/save/SaveSlotSummary.h"

#include <fmt/format.h>

namespace cid {

std::string SaveSlotSummary::Describe(const SaveDataFile& record, const std::string& place, const std::tm& savedAt) {
    return fmt::format("{}, nível {}, {:02}/{:02} às {:02}:{:02}", place, record.Level, savedAt.tm_mday,
                       savedAt.tm_mon + 1, savedAt.tm_hour, savedAt.tm_min);
}

}  // namespace cid
