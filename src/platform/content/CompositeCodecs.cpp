// Lists and nested records: the element or member codecs do the work.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ParseContext.h"
#include "platform/content/YamlScalars.h"
#include "platform/core/TypeInfo.h"

namespace cid::content_detail {

// A null node is an empty list. Once the node is accepted as a list, out receives it even when
// items failed, with each failed item keeping its place; a refused node leaves out untouched.
bool ParseList(const YAML::Node& node, FieldValue& out, ParseContext& context, const FieldCodec& element) {
    FieldList items;
    if (node.IsNull()) {
        out.data = std::move(items);
        return true;
    }
    if (!node.IsSequence())
        return context.Fail(node, fmt::format("expected a list, got {}", yaml_scalars::Describe(node)));
    // Tested before the items are allocated, and held until the function returns, so that it spans
    // the parsing of the items.
    const ParseContext::Nesting nesting(context, node, node.size());
    if (!nesting) return false;
    bool ok = true;
    items.resize(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
        ParseContext::FieldScope scope(context, fmt::format("[{}]", i));
        items[i].line = ParseContext::LineOf(node[i]);
        // Parse stands left of the && so that it runs even after an earlier item failed; one
        // reading then reports the problems of all items.
        ok = element.Parse(node[i], items[i], context) && ok;
    }
    out.data = std::move(items);
    return ok;
}

// Members are stored in the order of the file, each with its index into fields. A field that is
// absent, or whose value fails to parse, gets no member.
bool ParseRecord(const YAML::Node& node, FieldValue& out, ParseContext& context, const std::vector<FieldInfo>& fields,
                 std::string_view typeName) {
    if (!node.IsMap())
        return context.Fail(node, fmt::format("expected a {} (a map of its fields), got {}", typeName,
                                              yaml_scalars::Describe(node)));
    const ParseContext::Nesting nesting(context, node, node.size());
    if (!nesting) return false;
    FieldStruct members;
    bool ok = true;
    for (const auto& entry : node) {
        // A key that is not a scalar is looked up as an empty name.
        const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : std::string();
        std::size_t index = 0;
        while (index < fields.size() && fields[index].name != key) ++index;
        if (index == fields.size()) {
            std::vector<std::string_view> names;
            for (const FieldInfo& f : fields) names.push_back(f.name);
            ok = context.Fail(entry.first, fmt::format("{} has no field \"{}\" (fields: {})", typeName, key,
                                                       fmt::join(names, ", ")));
            continue;
        }
        bool repeated = false;
        for (const auto& [i, v] : members) repeated = repeated || i == index;
        if (repeated) {
            ok = context.Fail(entry.first, fmt::format("field \"{}\" is given twice", key));
            continue;
        }
        ParseContext::FieldScope scope(context, key);
        FieldValue value;
        value.line = ParseContext::LineOf(entry.second);
        if (fields[index].codec->Parse(entry.second, value, context)) {
            members.emplace_back(index, std::move(value));
        } else {
            ok = false;
        }
    }
    out.data = std::move(members);
    return ok;
}

// The value must hold a FieldStruct, and fields must be the list it was parsed with, since members
// are found by index alone. Fields without a member are not written, so the record keeps what it
// had there.
void ApplyRecord(void* record, const FieldValue& value, const ResolveContext& context,
                 const std::vector<FieldInfo>& fields) {
    for (const auto& [index, member] : std::get<FieldStruct>(value.data)) {
        const FieldInfo& field = fields[index];
        field.codec->Apply(field.member(record), member, context);
    }
}

std::string ReadableTypeName(const std::type_info& type) { return detail::DemangledName(type); }

}  // namespace cid::content_detail
