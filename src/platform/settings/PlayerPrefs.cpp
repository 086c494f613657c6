/*
 * Keeps float settings in a process-wide map that Loaded() fills from the settings file on first
 * use. Reads and changes go through Loaded() and then touch memory only; Save() turns the whole
 * map into text and queues it for the background writer. AppendKey and DecodeKey are each other's
 * inverse, so any key survives the round trip. While InMemory() is set, neither Loaded() nor
 * Save() touches the file.
 */
#include "platform/settings/PlayerPrefs.h"

#include <cerrno>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/StaticState.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/BackgroundWriter.h"
#include "platform/log/Log.h"
#include "platform/xml/XmlText.h"

namespace cid {
namespace {

using Values = std::map<std::string, float, std::less<>>;

struct PrefsState {
    Values values;
    // Tells an empty map from one not loaded yet; a reset clears it, so the next use loads afresh.
    bool loaded = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

const bool kRegistered = StaticState::Register("PlayerPrefs", [] { State() = PrefsState(); });

// Outlives a reset of the process-wide state: a headless run's quit and restart still
// keeps away from the file.
bool& InMemory() {
    static bool inMemory = false;
    return inMemory;
}

// Leaves out '%', '=', '#', spaces and line breaks, so an escaped key can neither split its line
// in the wrong place nor pass for a comment.
bool IsPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// "music volume" becomes "music%20volume". Bytes above 0x7F go through unsigned char, so each
// gives exactly two digits.
void AppendKey(std::string& out, std::string_view key) {
    for (const char c : key) {
        if (IsPlain(c))
            out.push_back(c);
        else
            fmt::format_to(std::back_inserter(out), "%{:02X}", static_cast<unsigned char>(c));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> DecodeKey(std::string_view text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsPlain(text[i])) {
            key.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so i + 2 is past its end and the
        // key is refused. A raw byte that should have been escaped is refused too.
        if (text[i] != '%' || i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
            return std::nullopt;
        // For "%20" this is 2 * 16 + 0 = 32, a space.
        key.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
        i += 2;
    }
    return key;
}

// All or nothing: a file damaged anywhere may be damaged everywhere.
std::optional<Values> Parse(std::string_view text, std::string& error) {
    Values values;
    // A UTF-8 byte order mark, as some editors add, would otherwise become part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The count moves on for blank and comment lines too, so errors name the line an editor shows.
    for (int lineNumber = 1; !text.empty(); ++lineNumber) {
        const std::size_t end = text.find('\n');
        const std::string_view line = XmlText::Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' ends the key, since one inside a key is written as %3D.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = fmt::format("line {} has no '='", lineNumber);
            return std::nullopt;
        }
        std::optional<std::string> key = DecodeKey(XmlText::Trim(line.substr(0, equals)));
        if (!key) {
            error = fmt::format("line {} has a malformed key", lineNumber);
            return std::nullopt;
        }
        float value = 0;
        std::string_view problem;
        if (!XmlText::ParseFloat(line.substr(equals + 1), value, problem)) {
            error = fmt::format("line {}: the value {}", lineNumber, problem);
            return std::nullopt;
        }
        // When a key appears twice, the later line wins.
        values.insert_or_assign(std::move(*key), value);
    }
    return values;
}

Values& Loaded() {
    (void)kRegistered;
    PrefsState& s = State();
    if (s.loaded) return s.values;
    // Set before the file is read, so a missing or damaged file is tried once and not again on
    // every call.
    s.loaded = true;
    if (InMemory()) return s.values;
    const std::filesystem::path path = PlayerPrefs::FilePath();
    // A file still on its way must land before it is read.
    BackgroundWriter::Instance().Flush();
    std::error_code ec;
    // No file is the normal state of a first run, so it gives no warning.
    if (!std::filesystem::exists(path, ec)) return s.values;
    std::string error;
    std::optional<std::string> bytes = AtomicFile::Read(path, PlayerPrefs::kMaxFileBytes, error);
    std::optional<Values> values;
    if (bytes) {
        if (bytes->find('\0') != std::string::npos)
            error = "it holds zero bytes";
        else
            values = Parse(*bytes, error);
    }
    // Reached for a file that could not be read, holds zero bytes or failed to parse. The map
    // stays empty, so GetFloat returns its callers' defaults.
    if (!values) {
        Log::Warningf("Settings file {} is damaged ({}); using default settings", path.string(), error);
        return s.values;
    }
    s.values = std::move(*values);
    return s.values;
}

}  // namespace

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Values& values = Loaded();
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Loaded().insert_or_assign(std::string(key), value); }

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Values& values = Loaded();
    // The map's comparator lets find() take a string_view without making a string; erasing by such
    // a key came only with C++23, hence the iterator.
    if (const auto it = values.find(key); it != values.end()) values.erase(it);
}

void PlayerPrefs::DeleteAll() { Loaded().clear(); }

void PlayerPrefs::Save() {
    if (InMemory()) return;
    std::string text = "# Cidadela settings\n";
    // Going through Loaded() reads the existing file first if nothing has yet, so saving keeps
    // settings this run never touched. The map is sorted, so equal settings give equal text.
    for (const auto& [key, value] : Loaded()) {
        AppendKey(text, key);
        text.push_back('=');
        text.append(XmlText::FormatFloat(value).View());
        text.push_back('\n');
    }
    BackgroundWriter::Instance().Write(FilePath(), std::move(text));
}

bool PlayerPrefs::WaitForWrites() { return BackgroundWriter::Instance().Flush(); }

std::filesystem::path PlayerPrefs::FilePath() { return Application::ConfigPath() / "settings.txt"; }

// Call this before the first access: values already loaded from the file stay in the map.
void PlayerPrefs::KeepInMemory(bool inMemory) { InMemory() = inMemory; }

}  // namespace cid
