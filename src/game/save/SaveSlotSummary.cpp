#include "game/save/SaveSlotSummary.h"

#include <fmt/format.h>

#include "platform/io/FileTime.h"
#include "platform/xml/XMLOp.h"

namespace cid {

std::string SaveSlotSummary::Describe(const SaveDataFile& record, const std::string& place, const std::tm& savedAt) {
    return fmt::format("{}, nível {}, {:02}/{:02} às {:02}:{:02}", place, record.Level, savedAt.tm_mday,
                       savedAt.tm_mon + 1, savedAt.tm_hour, savedAt.tm_min);
}

std::tm SaveSlotSummary::SavedAt(int slot) {
    const std::time_t seconds = FileTime::LastWritten(XMLOp::DataPath(SaveDataFile::FileName(slot))).value_or(0);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace cid
