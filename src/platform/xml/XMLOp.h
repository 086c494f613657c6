#pragma once
// Writes a record to an XML file and reads it back. Relative paths are under the
// per-application data directory; the other forms take a full path or work in memory
// (tests, tools).
//
// Writing never damages the previous file (see AtomicFile), and never replaces it with
// one the reader would refuse: the rendered record is read back first. Reading is
// defensive: a file that is not a well-formed record gives no record and a message
// naming the problem.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlRecord.h"

namespace cid {

class XMLOp {
public:
    // The game's save: the record is rendered now and checked and written by the
    // background writer, so the frame never waits for the disk. A failed write keeps
    // the previous file and goes to the engine log; WaitForWrites tells whether all went
    // well and TakeWriteFailure what to tell the player.
    template <typename T>
    static void Serialize(const T& item, std::string_view relativePath) {
        WriteInBackground(relativePath, ToXml(item), &ReadsBack<T>);
    }
    // Waits for every background write; false when any failed since the last wait.
    static bool WaitForWrites();
    // Why the latest background write failed, once; nothing when none failed since.
    static std::optional<std::string> TakeWriteFailure();
    // The saves this process asked for, by relative path: how many, and the last one's
    // content (what a dump of the game shows).
    struct Saved {
        std::size_t writes = 0;
        std::string content;
    };
    static const std::map<std::string, Saved, std::less<>>& SavesWritten();

    // Written before returning; false when the file was not written (the reason is in
    // the engine log).
    template <typename T>
    static bool SerializeToFile(const T& item, const std::filesystem::path& file) {
        const std::string xml = ToXml(item);
        std::string error;
        if (!ReadsBack<T>(xml, error)) return RefuseWrite(file, error);
        return WriteFile(file, xml);
    }

    // Whether the reader takes `xml` back as a T.
    template <typename T>
    static bool ReadsBack(std::string_view xml, std::string& error) {
        return FromXml<T>(xml, error).has_value();
    }

    template <typename T>
    static std::string ToXml(const T& item) {
        XmlDocument doc;
        XmlRecord::Write(doc, item);
        return doc.Render();
    }

    // No record when the file is missing or damaged; the reason goes to the engine log.
    template <typename T>
    static std::optional<T> Deserialize(std::string_view relativePath) {
        std::string error;
        std::optional<T> record = DeserializeFromFile<T>(DataPath(relativePath), error);
        if (!record) ReportReadFailure(error);
        return record;
    }

    template <typename T>
    static std::optional<T> DeserializeFromFile(const std::filesystem::path& file, std::string& error) {
        const std::optional<std::string> bytes = ReadFile(file, error);
        if (!bytes) return std::nullopt;
        std::optional<T> record = FromXml<T>(*bytes, error);
        if (!record) error = file.string() + ": " + error;
        return record;
    }

    template <typename T>
    static std::optional<T> FromXml(std::string_view xml, std::string& error) {
        XmlDocument doc;
        T record;
        if (doc.Parse(xml, T::kXmlName) && XmlRecord::Read(doc, record)) return record;
        error = doc.Error();
        return std::nullopt;
    }

    // The data directory + "/" + `relativePath`.
    static std::filesystem::path DataPath(std::string_view relativePath);

private:
    static bool WriteFile(const std::filesystem::path& file, std::string_view xml);
    static bool RefuseWrite(const std::filesystem::path& file, const std::string& error);
    static void WriteInBackground(std::string_view relativePath, std::string xml,
                                  bool (*check)(std::string_view, std::string&));
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);
    static void ReportReadFailure(const std::string& error);
};

}  // namespace cid
