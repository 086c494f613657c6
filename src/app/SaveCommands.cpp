/*
 * Reads a save file into a SaveDataFile through XMLOp, then either prints it as JSON or writes it
 * back as XML. The JSON is built by walking SaveDataFile::XmlFields, with one AppendJson overload
 * per kind of value, so a field listed there is printed without further code here as long as its
 * type has an overload. Both commands read the whole record first: a file that does not parse
 * gives an error and 1, and no output is begun.
 */
#include "app/SaveCommands.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "game/savefile/SaveDataFile.h"
#include "platform/io/AtomicFile.h"
#include "platform/xml/XMLOp.h"
#include "platform/xml/XmlText.h"

namespace cid {
namespace {

// Texts in a record are valid UTF-8 (reading replaces anything else), so only the
// characters JSON reserves need escaping.
void AppendJson(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
                else
                    out.push_back(c);
        }
    }
    out.push_back('"');
}

void AppendJson(std::string& out, bool value) { out.append(value ? "true" : "false"); }

void AppendJson(std::string& out, std::int32_t value) { fmt::format_to(std::back_inserter(out), "{}", value); }

void AppendJson(std::string& out, float value) {
    const XmlText::FloatChars chars = XmlText::FormatFloat(value);
    // JSON numbers cannot express these three values, so they are quoted.
    const bool finite = chars.View() != "INF" && chars.View() != "-INF" && chars.View() != "NaN";
    if (!finite) out.push_back('"');
    out.append(chars.View());
    if (!finite) out.push_back('"');
}

void AppendJson(std::string& out, const glm::vec3& value) {
    out.push_back('[');
    AppendJson(out, value.x);
    out.push_back(',');
    AppendJson(out, value.y);
    out.push_back(',');
    AppendJson(out, value.z);
    out.push_back(']');
}

// The overloads for the elements have to stand above this template: argument-dependent lookup does
// not reach cid for std, glm or built-in types, so only what is declared before it is found.
template <typename T>
void AppendJson(std::string& out, const std::vector<T>& values) {
    out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendJson(out, values[i]);
    }
    out.push_back(']');
}

template <typename T>
void AppendJson(std::string& out, const std::optional<T>& value) {
    if (value)
        AppendJson(out, *value);
    else
        out.append("null");
}

std::string ToJson(const SaveDataFile& record) {
    std::string out = "{";
    bool first = true;
    // The fold over the comma operator runs the fields left to right. Each name is turned into a
    // string_view explicitly because a plain const char* would prefer the bool overload and print
    // as true.
    std::apply(
        [&](const auto&... field) {
            ((out.append(first ? "\n  " : ",\n  "), first = false, AppendJson(out, std::string_view(field.name)),
              out.append(": "), AppendJson(out, record.*(field.member))),
             ...);
        },
        SaveDataFile::XmlFields());
    out.append("\n}\n");
    return out;
}

}  // namespace

int SaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<SaveDataFile> record = XMLOp::DeserializeFromFile<SaveDataFile>(file, error);
    if (!record) {
        err << "error: " << error << '\n';
        return 1;
    }
    out << ToJson(*record);
    return 0;
}

int SaveRewrite(const std::filesystem::path& in, const std::filesystem::path& out, std::ostream& err) {
    std::string error;
    const std::optional<SaveDataFile> record = XMLOp::DeserializeFromFile<SaveDataFile>(in, error);
    if (!record) {
        err << "error: " << error << '\n';
        return 1;
    }
    const FileWrite result = AtomicFile::Write(out, XMLOp::ToXml(*record));
    if (!result.written) {
        err << "error: " << result.problem << '\n';
        return 1;
    }
    // A file written but not confirmed as durable is a success with a warning, so the code stays
    // 0.
    if (!result.durable) err << "warning: written, but it may not survive a power loss: " << result.problem << '\n';
    return 0;
}

}  // namespace cid
