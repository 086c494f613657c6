/*
 * Holds the parts of saving and loading that do not depend on the record type, so the templates in
 * the header reduce to rendering, checking and parsing. Background saves are noted in a
 * process-wide map and then handed to BackgroundWriter, direct ones go to AtomicFile, and reads
 * wait for the background writer first.
 */
#include "platform/xml/XMLOp.h"

#include "platform/core/Application.h"
#include "platform/core/StaticState.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/BackgroundWriter.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// The transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, XMLOp::Saved, std::less<>>& Saves() {
    static std::map<std::string, XMLOp::Saved, std::less<>> saves;
    return saves;
}

const bool kRegistered = StaticState::Register("XMLOp", [] { Saves().clear(); });

}  // namespace

std::filesystem::path XMLOp::DataPath(std::string_view relativePath) {
    return Application::PersistentDataPath() / relativePath;
}

// A write that may not be durable still counts as success and only leaves a warning.
bool XMLOp::WriteFile(const std::filesystem::path& file, std::string_view xml) {
    const FileWrite result = AtomicFile::Write(file, xml);
    if (!result.written) {
        Log::Errorf("Save file not written, the previous one is kept: {}", result.problem);
        return false;
    }
    if (!result.durable) Log::Warningf("Save file written, but it may not survive a power loss: {}", result.problem);
    return true;
}

// The result is false in every case, so SerializeToFile can return it directly.
bool XMLOp::RefuseWrite(const std::filesystem::path& file, const std::string& error) {
    Log::Errorf("Save file not written, the previous one is kept: {} would not load back: {}", file.string(), error);
    return false;
}

void XMLOp::WriteInBackground(std::string_view relativePath, std::string xml,
                              bool (*check)(std::string_view, std::string&)) {
    auto it = Saves().find(relativePath);
    if (it == Saves().end()) it = Saves().emplace(std::string(relativePath), Saved{}).first;
    // Counts requests, before the outcome of the write is known.
    ++it->second.writes;
    // Has to be copied before xml is moved into the writer below.
    it->second.content = xml;
    BackgroundWriter::Instance().Write(DataPath(relativePath), std::move(xml), check);
}

const std::map<std::string, XMLOp::Saved, std::less<>>& XMLOp::SavesWritten() { return Saves(); }

bool XMLOp::WaitForWrites() { return BackgroundWriter::Instance().Flush(); }

std::optional<std::string> XMLOp::TakeWriteFailure() { return BackgroundWriter::Instance().TakeFailure(); }

std::optional<std::string> XMLOp::ReadFile(const std::filesystem::path& file, std::string& error) {
    // A save still on its way must land before anything reads the slot.
    BackgroundWriter::Instance().Flush();
    // The size limit is the one Parse applies, so an oversized file is refused at the read
    // already.
    return AtomicFile::Read(file, XmlDocument::kMaxBytes, error);
}

void XMLOp::ReportReadFailure(const std::string& error) { Log::Errorf("Save file not read: {}", error); }

}  // namespace cid
