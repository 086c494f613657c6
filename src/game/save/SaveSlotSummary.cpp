/*
 * Builds the line a save slot shows: Describe joins place, level and time into text, and SavedAt
 * takes that time from the slot file itself.
 */
#include "game/save/SaveSlotSummary.h"

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "platform/xml/XMLOp.h"

namespace cid {

std::string SaveSlotSummary::Describe(const SaveDataFile& record, const std::string& place, const std::tm& savedAt) {
    // tm_mon counts from 0, so December, 11, prints as 12.
    return fmt::format("{}, nível {}, {:02}/{:02} às {:02}:{:02}", place, record.Level, savedAt.tm_mday,
                       savedAt.tm_mon + 1, savedAt.tm_hour, savedAt.tm_min);
}

std::tm SaveSlotSummary::SavedAt(int slot) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(XMLOp::DataPath(SaveDataFile::FileName(slot)), error);
    // When the file's time can't be read, the error code replaces an exception and time 0 stands
    // in.
    const std::time_t seconds =
        error ? std::time_t{0} : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace cid
