/*
 * Maps slots to save file names and back, and adds this run's written saves to the world dump.
 * FileName builds a name from the same prefix and suffix that SlotOf strips again, so the two must
 * change together.
 */
#include "game/savefile/SaveDataFile.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/scene/WorldDump.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

constexpr std::string_view kPrefix = "savedata";
constexpr std::string_view kSuffix = ".xml";

// The slot a save file's name holds, or -1.
int SlotOf(std::string_view file) {
    // The strict size test demands at least one character between prefix and suffix:
    // "savedata.xml" gives -1.
    if (file.size() <= kPrefix.size() + kSuffix.size() || !file.starts_with(kPrefix) || !file.ends_with(kSuffix))
        return -1;
    const std::string_view digits = file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    int slot = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    // The number must fill the whole middle part: "savedata2.xml" gives 2, while "savedata2b.xml",
    // a negative or an overflowing number gives -1.
    return error == std::errc() && end == digits.data() + digits.size() && slot >= 0 ? slot : -1;
}

// Per slot written this run: how many saves, and the last one as written.
const bool kDumped = WorldDump::AddState("saves", [](World&, WorldDump::Properties& out) {
    for (const auto& [file, saved] : XMLOp::SavesWritten()) {
        const int slot = SlotOf(file);
        if (slot < 0) continue;
        out.emplace_back(std::to_string(slot), WorldDump::Object({{"writes", std::to_string(saved.writes)},
                                                                  {"content", WorldDump::Quote(saved.content)}}));
    }
});

}  // namespace

std::string SaveDataFile::FileName(int slot) { return fmt::format("{}{}{}", kPrefix, slot, kSuffix); }

}  // namespace cid
