// Reads the input as a save file. Whatever reads must write again and read back as the
// same record; anything else (a crash, a sanitizer report, a different record) aborts.
//
// The same input, and the dialogue text of a save that reads, are applied as dialogue
// save strings to the game's dialogue database: a damaged one must change nothing, and
// an accepted one must write out and apply again to the same state.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/savefile/SaveDataFile.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/xml/XMLOp.h"

namespace {

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

cid::DialogueSystem& Dialogue() {
    static cid::DialogueSystem* system = [] {
        std::vector<cid::ContentProblem> problems;
        auto db = cid::DialogueDatabase::LoadFile(CID_CONTENT_DIR "/dialogue/database.yaml", problems);
        if (!db) Fail("the dialogue database does not load:", CID_CONTENT_DIR "/dialogue/database.yaml");
        // Kept for the whole run: the fuzzer never returns from its loop.
        return new cid::DialogueSystem(std::make_shared<const cid::DialogueDatabase>(std::move(*db)));
    }();
    return *system;
}

void ResetDialogue(cid::DialogueSystem& system) {
    system.State().Reset(system.Database());
    system.Quests().Reset(system.Database());
}

void FuzzDialogueSaveString(std::string_view text) {
    cid::DialogueSystem& system = Dialogue();
    for (const cid::SaveApplyMode mode : {cid::SaveApplyMode::KeepAllLoaded, cid::SaveApplyMode::ResetToDatabase}) {
        ResetDialogue(system);
        const std::string before = system.SaveString().value();
        if (!system.ApplySaveString(text, mode)) {
            if (system.SaveString() != before) Fail("a refused dialogue save string changed the state:", std::string(text));
            continue;
        }
        const std::string applied = system.SaveString().value();
        ResetDialogue(system);
        if (!system.ApplySaveString(applied, mode)) Fail("a written dialogue save string is refused:", applied);
        if (system.SaveString() != applied) Fail("a dialogue save string reads back different:", applied);
    }
}

void FuzzSaveFile(std::string_view bytes) {
    std::string error;
    const std::optional<cid::SaveDataFile> first = cid::XMLOp::FromXml<cid::SaveDataFile>(bytes, error);
    if (!first) return;
    const std::string written = cid::XMLOp::ToXml(*first);
    const std::optional<cid::SaveDataFile> second = cid::XMLOp::FromXml<cid::SaveDataFile>(written, error);
    if (!second) Fail("a written record does not read back:", error + "\n" + written);
    if (!cid::XmlRecord::Equal(*first, *second)) Fail("a written record reads back different:", written);
    if (cid::XMLOp::ToXml(*second) != written) Fail("writing is not stable:", written);
    if (first->DialogueManagerData) FuzzDialogueSaveString(*first->DialogueManagerData);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cid::Log::SetEcho(false);
    Dialogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzSaveFile(bytes);
    FuzzDialogueSaveString(bytes);
    // Kept log lines would look like a leak of every run to the fuzzer, which then
    // stops to search for one each time.
    cid::Log::Clear();
    return 0;
}
