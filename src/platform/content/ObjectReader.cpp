/*
 * Reads objects, components and placed templates from YAML into ObjectDesc trees and reports bad
 * input through the ParseContext. ReadObject handles a plain object and hands a map with an
 * "instance" key to ReadInstance, which copies the template's tree into the description and lets
 * Override change that copy. Override may come back to itself for a deeper child, or to ReadObject
 * for an added one. The loops mostly go on after an error so that one read can report several; a
 * false result means the description may be only partly filled.
 */
#include "platform/content/ObjectReader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/ParseContext.h"
#include "platform/content/YamlScalars.h"
#include "platform/core/TypeInfo.h"

namespace cid {
namespace {

// IsCommonKey accepts the keys of this list except "children". A key added here also needs its own
// branch in ReadCommonKey, whose last branch reads whatever is left as a rotation.
constexpr std::string_view kObjectKeys[] = {"name",  "tag",      "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
// This list and the next only feed error messages; the branches of Override decide what is
// accepted. Both need the same number of entries, since Override binds one reference to either
// array.
constexpr std::string_view kInstanceKeys[] = {"instance", "name",  "tag",        "layer",    "active", "position",
                                              "rotation", "scale", "components", "children", "set"};
constexpr std::string_view kOverrideKeys[] = {"path",  "name",       "tag",      "layer", "active", "position",
                                              "rotation", "scale", "components", "children", "set"};
constexpr int kLayers = 32;

// A key that is itself a list or a map becomes the empty string, which matches none of the known
// object keys and so ends up reported as unknown.
std::string KeyOf(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

// Parses with the codec of the C++ type M; the caller then takes the result out of `out.data` as
// the alternative which that codec stores, such as bool or glm::vec4.
template <typename M>
bool ReadValue(const YAML::Node& node, FieldValue& out, ParseContext& context) {
    return CodecFor<M>().Parse(node, out, context);
}

// Drops the padding: vectors are stored as four floats whatever their own size.
glm::vec3 AsVec3(const FieldValue& v) { return glm::vec3(std::get<glm::vec4>(v.data)); }

std::string FieldNames(const TypeInfo& type) {
    std::vector<std::string_view> names;
    for (const FieldInfo& f : type.fields) names.push_back(f.name);
    return names.empty() ? fmt::format("{} has no fields", type.name) : fmt::format("fields: {}", fmt::join(names, ", "));
}

std::string ComponentNames(const ObjectDesc& desc) {
    std::vector<std::string_view> names;
    for (const ComponentDesc& c : desc.components) names.push_back(c.type->name);
    return names.empty() ? std::string("it has no components") : fmt::format("its components: {}", fmt::join(names, ", "));
}

// "Text" or "Text[1]": a component type and, where an object has several, which one.
bool SplitComponentKey(const std::string& key, std::string& type, std::optional<std::size_t>& index) {
    // For "Text[1]" the bracket is at 4 and the key has 7 characters, so the type is "Text" and
    // the digits are the 7 - 4 - 2 = 1 character from position 5. A key without a bracket leaves
    // `index` unset, which OverrideFields accepts only when there is a single component of the
    // type.
    const std::size_t open = key.find('[');
    if (open == std::string::npos) {
        type = key;
        return !type.empty();
    }
    // Requiring the closing bracket also keeps the length computed below from wrapping round: with
    // both brackets present the key has at least two characters from `open` on. A key such as
    // "[1]" has no type and is refused.
    if (key.back() != ']' || open == 0) return false;
    type = key.substr(0, open);
    const auto n = yaml_scalars::ReadInteger(std::string_view(key).substr(open + 1, key.size() - open - 2));
    if (!n || *n < 0) return false;
    index = static_cast<std::size_t>(*n);
    return true;
}

// The children of `from` that `path` (names joined by '/') leads to.
std::vector<ObjectDesc*> FindRelative(ObjectDesc& from, std::string_view path) {
    // Goes down one level per name and keeps every match, so siblings of the same name give
    // several results and the caller can tell an ambiguous path from a missing one. For "A/B" the
    // first round takes "A" from 0 to 1, the second "B" from 2 to 3, and start = 4 ends the loop.
    std::vector<ObjectDesc*> found{&from};
    // The `<=` gives a path ending in '/' one more round with an empty name, so the trailing slash
    // is not silently ignored.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        std::vector<ObjectDesc*> next;
        for (ObjectDesc* o : found)
            for (const auto& child : o->children)
                if (child->name == part) next.push_back(child.get());
        found = std::move(next);
        start = slash + 1;
    }
    return found;
}

}  // namespace

ObjectReader::ObjectReader(ParseContext& context, InstanceSource instances)
    : context_(context), instances_(std::move(instances)) {}

bool ObjectReader::ReadComponent(const YAML::Node& node, ComponentDesc& out) {
    out.line = ParseContext::LineOf(node);
    if (!node.IsMap())
        return context_.Fail(node, fmt::format("expected a component ({{type: Name, ...}}), got {}",
                                               yaml_scalars::Describe(node)));
    // The type is looked up before the loop because the other keys are checked against its fields,
    // and "type" may stand anywhere in the map.
    const YAML::Node typeNode = node["type"];
    if (!typeNode || !typeNode.IsScalar()) return context_.Fail(node, "a component needs a type");
    out.type = TypeRegistry::Find(typeNode.Scalar());
    if (!out.type) return context_.Fail(typeNode, fmt::format("unknown component type \"{}\"", typeNode.Scalar()));
    if (!out.type->create)
        return context_.Fail(typeNode, fmt::format("component type \"{}\" cannot be created", typeNode.Scalar()));
    ParseContext::FieldScope component(context_, out.type->name);
    bool ok = true;
    std::set<std::string> seen;
    // Held until the function returns, so that it covers everything read below this node. A
    // refusal ends the read at once, unlike the errors in the loop.
    const ParseContext::Nesting nesting(context_, node, node.size());
    if (!nesting) return false;
    FieldValues::List& values = out.values.Edit();
    // An upper bound: "type" and "enabled" take up an entry of the map but add no field value.
    values.reserve(node.size());
    for (const auto& entry : node) {
        const std::string key = KeyOf(entry.first);
        if (!seen.insert(key).second) {
            ok = context_.Fail(entry.first, fmt::format("\"{}\" is given twice", key));
            continue;
        }
        if (key == "type") continue;
        // Belongs to the component description rather than to the type's fields, so it is taken
        // before FindField is asked.
        if (key == "enabled") {
            ParseContext::FieldScope field(context_, key);
            FieldValue v;
            if (ReadValue<bool>(entry.second, v, context_))
                out.enabled = std::get<bool>(v.data);
            else
                ok = false;
            continue;
        }
        const FieldInfo* info = out.type->FindField(key);
        if (!info) {
            ok = context_.Fail(entry.first, fmt::format("unknown field \"{}\" ({})", key, FieldNames(*out.type)));
            continue;
        }
        ParseContext::FieldScope field(context_, key);
        FieldValue value;
        value.line = context_.ValueLine(entry.second);
        // Only a value that parsed is stored, together with the FieldInfo whose codec checked it;
        // ObjectBuilder later applies it through that same codec.
        if (info->codec->Parse(entry.second, value, context_))
            values.emplace_back(info, std::move(value));
        else
            ok = false;
    }
    return ok;
}

// "children" is left to the callers, because a plain object only adds children while a placed
// template can also change the ones it has.
bool ObjectReader::IsCommonKey(std::string_view key) const {
    return key != "children" && std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

// Expects a key that IsCommonKey accepted. It serves plain objects and overrides alike: a single
// value replaces what `out` holds, while components are added to those already there.
bool ObjectReader::ReadCommonKey(const std::string& key, const YAML::Node& value, ObjectDesc& out) {
    if (key == "components") {
        if (!value.IsNull() && !value.IsSequence())
            return context_.Fail(value, fmt::format("components: expected a list, got {}", yaml_scalars::Describe(value)));
        // New components go after the existing ones. With two copied from a template and three in
        // the list, `first` is 2, the vector grows to 5 and entries 2 to 4 are filled. A null
        // value has size 0 and adds nothing.
        const std::size_t first = out.components.size();
        out.components.resize(first + value.size());
        bool ok = true;
        // ReadComponent stands before `&& ok` so that it still runs, and reports its own errors,
        // after an earlier component has failed.
        for (std::size_t i = 0; i < value.size(); ++i) ok = ReadComponent(value[i], out.components[first + i]) && ok;
        return ok;
    }
    ParseContext::FieldScope scope(context_, key);
    FieldValue v;
    if (key == "name" || key == "tag") {
        if (!value.IsScalar() || value.Scalar().empty())
            return context_.Fail(value, fmt::format("expected a text, got {}", yaml_scalars::Describe(value)));
        (key == "name" ? out.name : out.tag) = value.Scalar();
    } else if (key == "layer") {
        // The bounds are inclusive, so layers run from 0 to 31.
        if (!content_detail::ParseInteger(value, v, context_, 0, kLayers - 1, "whole number")) return false;
        out.layer = static_cast<int>(std::get<long long>(v.data));
    } else if (key == "active") {
        if (!ReadValue<bool>(value, v, context_)) return false;
        out.active = std::get<bool>(v.data);
    } else if (key == "position" || key == "scale") {
        if (!ReadValue<glm::vec3>(value, v, context_)) return false;
        (key == "position" ? out.position : out.scale) = AsVec3(v);
    } else {
        // "rotation" is the only common key that gets this far.
        if (!ReadValue<glm::quat>(value, v, context_)) return false;
        const glm::vec4& q = std::get<glm::vec4>(v.data);
        // The four floats hold x, y, z, w, while the glm constructor takes w first.
        out.rotation = glm::quat(q.w, q.x, q.y, q.z);
    }
    return true;
}

// `fixedName` is given for the root object of a template file: the name then comes from the
// caller, the "template" key is passed over and a "name" key is an error.
bool ObjectReader::ReadObject(const YAML::Node& node, ObjectDesc& out, const std::string* fixedName) {
    out.line = ParseContext::LineOf(node);
    if (!node.IsMap())
        return context_.Fail(node, fmt::format("expected an object (a map), got {}", yaml_scalars::Describe(node)));
    const ParseContext::Nesting nesting(context_, node, node.size());
    if (!nesting) return false;
    const YAML::Node& lookup = node;  // the const lookup adds no key
    // Decided before any key is read, since a placed template allows other keys than a plain
    // object and its tree has to be copied before they can change it.
    if (lookup["instance"]) return ReadInstance(node, out, fixedName);
    bool ok = true;
    bool named = fixedName != nullptr;
    if (fixedName) out.name = *fixedName;
    std::set<std::string> seen;
    for (const auto& entry : node) {
        const std::string key = KeyOf(entry.first);
        const YAML::Node& value = entry.second;
        if (fixedName && key == "template") continue;
        if (!seen.insert(key).second) {
            ok = context_.Fail(entry.first, fmt::format("\"{}\" is given twice", key));
        } else if (fixedName && key == "name") {
            ok = context_.Fail(entry.first, "a template's root object is named by \"template\", not \"name\"");
        } else if (IsCommonKey(key)) {
            ok = ReadCommonKey(key, value, out) && ok;
            // A name that was given but rejected still counts as given, so that it is not reported
            // as missing as well.
            named = named || key == "name";
        } else if (key != "children") {
            ok = context_.Fail(entry.first, fmt::format("unknown key \"{}\" on an object (keys: {})", key,
                                                        fmt::join(kObjectKeys, ", ")));
        } else if (!value.IsNull() && !value.IsSequence()) {
            ok = context_.Fail(value, fmt::format("children: expected a list, got {}", yaml_scalars::Describe(value)));
        } else {
            // The child joins the tree before it is read, so one that fails stays there partly
            // filled; the false result tells the caller not to rely on the tree.
            for (const auto& child : value)
                ok = ReadObject(child, *out.children.emplace_back(std::make_unique<ObjectDesc>())) && ok;
        }
    }
    if (!named) ok = context_.Fail(node, "an object needs a name");
    return ok;
}

bool ObjectReader::ReadInstance(const YAML::Node& node, ObjectDesc& out, const std::string* fixedName) {
    const YAML::Node& lookup = node;
    const YAML::Node which = lookup["instance"];
    if (!which.IsScalar() || which.Scalar().empty())
        return context_.Fail(which, fmt::format("instance: expected a template's name, got {}",
                                                yaml_scalars::Describe(which)));
    std::string error;
    // The source may explain a failure through `error`. If it leaves that empty, or no source was
    // supplied, the message below only says that there is no such template.
    const ObjectTemplate* source = instances_ ? instances_(which.Scalar(), error) : nullptr;
    if (!source || !source->root)
        return context_.Fail(which, error.empty() ? fmt::format("no template named \"{}\"", which.Scalar()) : error);
    // Counted before the copy is made, so that a template too large for the context's bound is
    // refused without building its tree first.
    if (!context_.AddCopies(which, CountObjectTree(*source->root))) return false;
    context_.UseTemplate(*source, ParseContext::LineOf(which));
    Placed placed;
    placed.source = source;
    placed.templateRoot = fixedName != nullptr;
    // `origins` is keyed by the addresses of `out` and the objects under it, which Describe looks
    // up while the overrides are read. It belongs to this one placement; a template placed further
    // down gets a Placed of its own.
    CopyObjectTree(*source->root, *source, out, ParseContext::LineOf(node), placed.origins);
    // Without a fixed name the copy keeps the name of the template's root, unless a "name" key
    // among the overrides replaces it. That is why a placed template, unlike a plain object, needs
    // no name.
    if (fixedName) {
        out.name = *fixedName;
        if (lookup["name"])
            return context_.Fail(lookup["name"], "a template's root object is named by \"template\", not \"name\"");
    }
    // The empty path stands for the root of the placed template.
    return Override(node, out, placed, "instance", std::string());
}

// Applies one map of changes to an object of the copy: the root, with `ownKey` "instance", or a
// child, with `ownKey` "path". Keys take effect in the order they are written, so a "set" after
// "components" also sees the components just added, and a child path after a rename has to use the
// new name.
bool ObjectReader::Override(const YAML::Node& node, ObjectDesc& target, const Placed& placed, std::string_view ownKey,
                            const std::string& path) {
    const auto& keys = ownKey == "instance" ? kInstanceKeys : kOverrideKeys;
    bool ok = true;
    std::set<std::string> seen;
    for (const auto& entry : node) {
        const std::string key = KeyOf(entry.first);
        const YAML::Node& value = entry.second;
        // A template file whose root is a placed copy names itself with "template".
        const bool fileName = key == "template" && placed.templateRoot && ownKey == "instance";
        // The key that led here has been read by the caller and is no change to the object.
        if (key == ownKey || fileName) continue;
        if (!seen.insert(key).second) {
            ok = context_.Fail(entry.first, fmt::format("\"{}\" is given twice", key));
        } else if (IsCommonKey(key)) {
            ok = ReadCommonKey(key, value, target) && ok;
        } else if (key == "set") {
            ok = OverrideFields(value, target, placed, path) && ok;
        } else if (key == "children") {
            ok = OverrideChildren(value, target, placed, path) && ok;
        } else {
            ok = context_.Fail(entry.first, fmt::format("unknown key \"{}\" on {} (keys: {})", key,
                                                        ownKey == "instance" ? "a placed template" : "a child override",
                                                        fmt::join(keys, ", ")));
        }
    }
    return ok;
}

// Changes field values of components the object already has. The keys are component types, with an
// index where there are several, and the values are maps of fields to their new values.
bool ObjectReader::OverrideFields(const YAML::Node& node, ObjectDesc& target, const Placed& placed,
                                  const std::string& path) {
    if (!node.IsMap())
        return context_.Fail(node, fmt::format("set: expected a map of component types to fields, got {}",
                                               yaml_scalars::Describe(node)));
    ParseContext::FieldScope scope(context_, "set");
    bool ok = true;
    std::set<std::string> seen;
    for (const auto& entry : node) {
        const std::string key = KeyOf(entry.first);
        std::string typeName;
        std::optional<std::size_t> index;
        if (!seen.insert(key).second) {
            ok = context_.Fail(entry.first, fmt::format("\"{}\" is given twice", key));
            continue;
        }
        if (!SplitComponentKey(key, typeName, index)) {
            ok = context_.Fail(entry.first, fmt::format("expected a component type, or a type and its index among "
                                                        "the object's components of that type (Text[1]), got \"{}\"",
                                                        key));
            continue;
        }
        // Collected in the order of the object's components, so Text[1] is the second Text,
        // whatever other types stand between them.
        std::vector<ComponentDesc*> matches;
        for (ComponentDesc& c : target.components)
            if (c.type->name == typeName) matches.push_back(&c);
        if (matches.empty()) {
            ok = context_.Fail(entry.first, fmt::format("no {} on {} ({})", typeName, Describe(target, placed, path),
                                                        ComponentNames(target)));
            continue;
        }
        // Without an index there must be a single match, or the choice would be a guess. With
        // three Text components the message says to write Text[0] to Text[2].
        if (!index && matches.size() > 1) {
            ok = context_.Fail(entry.first, fmt::format("{} has {} {} components: write {}[0] to {}[{}]",
                                                        Describe(target, placed, path), matches.size(), typeName,
                                                        typeName, typeName, matches.size() - 1));
            continue;
        }
        // An object with one Text takes Text or Text[0]; Text[1] fails here because 1 >= 1.
        if (index && *index >= matches.size()) {
            ok = context_.Fail(entry.first, fmt::format("{} has {} {} component{}, so no {}", Describe(target, placed, path),
                                                        matches.size(), typeName, matches.size() == 1 ? "" : "s", key));
            continue;
        }
        // In range by now: either the index was checked, or there is exactly one match and 0
        // stands for it.
        ComponentDesc& component = *matches[index.value_or(0)];
        const YAML::Node& fields = entry.second;
        if (!fields.IsMap()) {
            ok = context_.Fail(fields, fmt::format("{}: expected a map of fields, got {}", key,
                                                   yaml_scalars::Describe(fields)));
            continue;
        }
        ParseContext::FieldScope type(context_, key);
        std::set<std::string> seenFields;
        for (const auto& field : fields) {
            const std::string name = KeyOf(field.first);
            if (!seenFields.insert(name).second) {
                ok = context_.Fail(field.first, fmt::format("\"{}\" is given twice", name));
                continue;
            }
            ParseContext::FieldScope scopeField(context_, name);
            // Parsed into a local first, so that a value which fails to parse leaves the one
            // copied from the template untouched.
            FieldValue value;
            value.line = context_.ValueLine(field.second);
            if (name == "enabled") {
                if (ReadValue<bool>(field.second, value, context_))
                    component.enabled = std::get<bool>(value.data);
                else
                    ok = false;
                continue;
            }
            const FieldInfo* info = component.type->FindField(name);
            if (!info) {
                ok = context_.Fail(field.first, fmt::format("no such field on the {} of {} ({})", typeName,
                                                            Describe(target, placed, path), FieldNames(*component.type)));
                continue;
            }
            if (!info->codec->Parse(field.second, value, context_)) {
                ok = false;
                continue;
            }
            // The copy may still share this list with its template. Edit() splits it off here, at
            // the first value that parsed, and keeps the change out of the template and its other
            // copies.
            FieldValues::List& values = component.values.Edit();
            const auto given =
                std::find_if(values.begin(), values.end(), [info](const auto& v) { return v.first == info; });
            // An override replaces the template's value in place, so the field is not applied
            // twice; a field the template left out is added at the end.
            if (given != values.end())
                given->second = std::move(value);
            else
                values.emplace_back(info, std::move(value));
        }
    }
    return ok;
}

// An entry with "path" changes a child that came with the template or was added earlier in the
// list; a map without it describes a new child, which may itself be a placed template.
bool ObjectReader::OverrideChildren(const YAML::Node& node, ObjectDesc& target, const Placed& placed,
                                    const std::string& path) {
    if (!node.IsNull() && !node.IsSequence())
        return context_.Fail(node, fmt::format("children: expected a list, got {}", yaml_scalars::Describe(node)));
    bool ok = true;
    for (const auto& entry : node) {
        const YAML::Node& lookup = entry;
        const YAML::Node childPath = entry.IsMap() ? lookup["path"] : YAML::Node();
        if (!childPath) {
            ok = ReadObject(entry, *target.children.emplace_back(std::make_unique<ObjectDesc>())) && ok;
            continue;
        }
        if (!childPath.IsScalar() || childPath.Scalar().empty()) {
            ok = context_.Fail(childPath, fmt::format("path: expected the names of children joined by \"/\", got {}",
                                                      yaml_scalars::Describe(childPath)));
            continue;
        }
        // The pointers lead to objects held by unique_ptr, so they stay valid even if the override
        // adds children next to them.
        const std::vector<ObjectDesc*> found = FindRelative(target, childPath.Scalar());
        // Exactly one child has to match: with several of the same name there is no telling which
        // one is meant.
        if (found.size() != 1) {
            ok = context_.Fail(childPath, fmt::format("children: {} \"{}\" under {}",
                                                      found.empty() ? "no child" : "more than one child",
                                                      childPath.Scalar(), Describe(target, placed, path)));
            continue;
        }
        // Needed here because Override takes no nesting guard of its own, whereas ReadObject does
        // so for the added children.
        const ParseContext::Nesting nesting(context_, entry, entry.size());
        if (!nesting) return false;
        // The lookup is relative to `target`, while the joined path is for messages: "Title"
        // inside an override of "Panel" becomes "Panel/Title".
        const std::string full = path.empty() ? childPath.Scalar() : path + "/" + childPath.Scalar();
        ok = Override(entry, *found[0], placed, "path", full) && ok;
    }
    return ok;
}

// Names the place in the template's own file, as in "Panel/Title" of template "Menu"
// (menu.yaml:12). The line must come from the source object, because the copy carries the line
// where the template is placed.
std::string ObjectReader::Describe(const ObjectDesc& target, const Placed& placed, const std::string& path) const {
    const auto origin = placed.origins.find(&target);
    // An object added by the overrides has no origin, so the line of the template's root is given
    // instead.
    const ObjectDesc& where = origin != placed.origins.end() ? *origin->second : *placed.source->root;
    const std::string object = path.empty() ? std::string() : fmt::format("\"{}\" of ", path);
    return fmt::format("{}template \"{}\" ({}:{})", object, placed.source->name, placed.source->file, where.line);
}

}  // namespace cid
