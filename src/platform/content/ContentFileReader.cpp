#include "platform/content/ContentFileReader.h"

#include <algorithm>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/YamlScalars.h"
#include "platform/core/TypeInfo.h"

namespace cid {
namespace {

using yaml_scalars::Describe;

constexpr std::string_view kObjectKeys[] = {"name",  "tag",      "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
constexpr int kLayers = 32;

std::string KeyOf(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

// Reads one key's value with the codec of M.
template <typename M>
bool ReadValue(const YAML::Node& node, FieldValue& out, ParseContext& context) {
    return CodecFor<M>().Parse(node, out, context);
}

bool ReadComponent(const YAML::Node& node, ComponentDesc& out, ParseContext& context) {
    out.line = ParseContext::LineOf(node);
    if (!node.IsMap())
        return context.Fail(node, fmt::format("expected a component ({{type: Name, ...}}), got {}", Describe(node)));
    const YAML::Node typeNode = node["type"];
    if (!typeNode || !typeNode.IsScalar()) return context.Fail(node, "a component needs a type");
    out.type = TypeRegistry::Find(typeNode.Scalar());
    if (!out.type) return context.Fail(typeNode, fmt::format("unknown component type \"{}\"", typeNode.Scalar()));
    if (!out.type->create)
        return context.Fail(typeNode, fmt::format("component type \"{}\" cannot be created", typeNode.Scalar()));
    ParseContext::FieldScope component(context, out.type->name);
    bool ok = true;
    std::set<std::string> seen;
    const ParseContext::Nesting nesting(context, node, node.size());
    if (!nesting) return false;
    out.values.reserve(node.size());
    for (const auto& entry : node) {
        const std::string key = KeyOf(entry.first);
        if (!seen.insert(key).second) {
            ok = context.Fail(entry.first, fmt::format("\"{}\" is given twice", key));
            continue;
        }
        if (key == "type") continue;
        if (key == "enabled") {
            ParseContext::FieldScope field(context, key);
            FieldValue v;
            if (ReadValue<bool>(entry.second, v, context))
                out.enabled = std::get<bool>(v.data);
            else
                ok = false;
            continue;
        }
        const FieldInfo* info = out.type->FindField(key);
        if (!info) {
            std::vector<std::string_view> names;
            for (const FieldInfo& f : out.type->fields) names.push_back(f.name);
            ok = context.Fail(entry.first,
                              names.empty()
                                  ? fmt::format("unknown field \"{}\" ({} has no fields)", key, out.type->name)
                                  : fmt::format("unknown field \"{}\" (fields: {})", key, fmt::join(names, ", ")));
            continue;
        }
        ParseContext::FieldScope field(context, key);
        FieldValue value;
        value.line = ParseContext::LineOf(entry.second);
        if (info->codec->Parse(entry.second, value, context))
            out.values.emplace_back(info, std::move(value));
        else
            ok = false;
    }
    return ok;
}

glm::vec3 AsVec3(const FieldValue& v) { return glm::vec3(std::get<glm::vec4>(v.data)); }

// `fixedName`: the root of a template, named by the file's `template` key.
bool ReadObject(const YAML::Node& node, ObjectDesc& out, ParseContext& context, const std::string* fixedName) {
    out.line = ParseContext::LineOf(node);
    if (!node.IsMap()) return context.Fail(node, fmt::format("expected an object (a map), got {}", Describe(node)));
    const ParseContext::Nesting nesting(context, node, node.size());
    if (!nesting) return false;
    bool ok = true;
    bool named = fixedName != nullptr;
    if (fixedName) out.name = *fixedName;
    std::set<std::string> seen;
    for (const auto& entry : node) {
        const std::string key = KeyOf(entry.first);
        const YAML::Node& value = entry.second;
        if (!seen.insert(key).second) {
            ok = context.Fail(entry.first, fmt::format("\"{}\" is given twice", key));
            continue;
        }
        if (fixedName && key == "template") continue;
        if (fixedName && key == "name") {
            ok = context.Fail(entry.first, "a template's root object is named by \"template\", not \"name\"");
            continue;
        }
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
            ok = context.Fail(entry.first, fmt::format("unknown key \"{}\" on an object (keys: {})", key,
                                                       fmt::join(kObjectKeys, ", ")));
            continue;
        }
        // Components and children name their own fields in messages.
        const bool nested = key == "components" || key == "children";
        std::optional<ParseContext::FieldScope> scope;
        if (!nested) scope.emplace(context, key);
        FieldValue v;
        if (key == "name" || key == "tag") {
            if (!value.IsScalar() || value.Scalar().empty()) {
                ok = context.Fail(value, fmt::format("expected a text, got {}", Describe(value)));
                continue;
            }
            (key == "name" ? out.name : out.tag) = value.Scalar();
            named = named || key == "name";
        } else if (key == "layer") {
            if (content_detail::ParseInteger(value, v, context, 0, kLayers - 1, "whole number"))
                out.layer = static_cast<int>(std::get<long long>(v.data));
            else
                ok = false;
        } else if (key == "active") {
            if (ReadValue<bool>(value, v, context))
                out.active = std::get<bool>(v.data);
            else
                ok = false;
        } else if (key == "position" || key == "scale") {
            if (ReadValue<glm::vec3>(value, v, context))
                (key == "position" ? out.position : out.scale) = AsVec3(v);
            else
                ok = false;
        } else if (key == "rotation") {
            if (ReadValue<glm::quat>(value, v, context)) {
                const glm::vec4& q = std::get<glm::vec4>(v.data);
                out.rotation = glm::quat(q.w, q.x, q.y, q.z);
            } else {
                ok = false;
            }
        } else if (!value.IsNull() && !value.IsSequence()) {
            ok = context.Fail(value, fmt::format("{}: expected a list, got {}", key, Describe(value)));
        } else if (key == "components") {
            out.components.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) ok = ReadComponent(value[i], out.components[i], context) && ok;
        } else {
            for (const auto& child : value) {
                auto desc = std::make_unique<ObjectDesc>();
                ok = ReadObject(child, *desc, context, nullptr) && ok;
                out.children.push_back(std::move(desc));
            }
        }
    }
    if (!named) ok = context.Fail(node, "an object needs a name");
    return ok;
}

// Every object of the file, for resolving names and paths.
struct Entry {
    const ObjectDesc* desc;
    const ObjectDesc* parent;
};

void Index(const ObjectDesc& desc, const ObjectDesc* parent, std::vector<Entry>& out) {
    out.push_back({&desc, parent});
    for (const auto& child : desc.children) Index(*child, &desc, out);
}

std::string PathOf(const std::vector<Entry>& entries, const ObjectDesc* desc) {
    std::string path = desc->name;
    for (const ObjectDesc* o = desc;;) {
        const auto e = std::find_if(entries.begin(), entries.end(), [o](const Entry& x) { return x.desc == o; });
        if (e == entries.end() || !e->parent) return path;
        o = e->parent;
        path = o->name + "/" + path;
    }
}

std::vector<const ObjectDesc*> FindObjects(const std::vector<Entry>& entries, const std::vector<ObjectDesc*>& roots,
                                           std::string_view path) {
    std::vector<const ObjectDesc*> found;
    if (path.find('/') == std::string_view::npos) {
        for (const Entry& e : entries)
            if (e.desc->name == path) found.push_back(e.desc);
        return found;
    }
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (const ObjectDesc* r : roots)
        if (r->name == parts[0]) found.push_back(r);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::vector<const ObjectDesc*> next;
        for (const ObjectDesc* o : found)
            for (const auto& child : o->children)
                if (child->name == parts[i]) next.push_back(child.get());
        found = std::move(next);
    }
    return found;
}

void SetTargets(FieldValue& value, const std::vector<const ObjectDesc*>& resolved) {
    if (auto* ref = std::get_if<ObjectRefValue>(&value.data)) {
        if (ref->request >= 0) ref->target = resolved[static_cast<std::size_t>(ref->request)];
        ref->request = -1;
    } else if (auto* list = std::get_if<FieldList>(&value.data)) {
        for (FieldValue& item : *list) SetTargets(item, resolved);
    } else if (auto* record = std::get_if<FieldStruct>(&value.data)) {
        for (auto& [index, member] : *record) SetTargets(member, resolved);
    }
}

void SetTargets(ObjectDesc& desc, const std::vector<const ObjectDesc*>& resolved) {
    for (ComponentDesc& c : desc.components)
        for (auto& [field, value] : c.values) SetTargets(value, resolved);
    for (auto& child : desc.children) SetTargets(*child, resolved);
}

}  // namespace

bool ContentFileReader::Open(std::string file, std::string_view text) {
    file_ = std::move(file);
    try {
        root_ = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        problems_.push_back({file_, e.mark.line + 1, "syntax error: " + e.msg});
        return false;
    }
    if (!root_.IsMap()) {
        problems_.push_back({file_, root_.IsNull() ? 0 : ParseContext::LineOf(root_),
                             "expected a scene (\"scene: Name\") or a template (\"template: Name\")"});
        return false;
    }
    const YAML::Node& root = root_;  // the const lookup adds no key
    const YAML::Node scene = root["scene"];
    const YAML::Node templ = root["template"];
    if (scene && templ) {
        problems_.push_back({file_, ParseContext::LineOf(templ), "a file holds a scene or a template, not both"});
        return false;
    }
    if (!scene && !templ) {
        problems_.push_back({file_, ParseContext::LineOf(root_),
                             "expected a scene (\"scene: Name\") or a template (\"template: Name\")"});
        return false;
    }
    kind_ = scene ? Kind::Scene : Kind::Template;
    const YAML::Node& name = scene ? scene : templ;
    nameLine_ = ParseContext::LineOf(name);
    if (!name.IsScalar() || name.Scalar().empty()) {
        problems_.push_back({file_, nameLine_, fmt::format("expected a name, got {}", Describe(name))});
        return false;
    }
    name_ = name.Scalar();
    return true;
}

void ContentFileReader::ReadTemplate(ObjectTemplate& into, const TemplateLookup& templates) {
    ParseContext context(file_, templates);
    into.name = name_;
    into.file = file_;
    into.root = std::make_unique<ObjectDesc>();
    ReadObject(root_, *into.root, context, &name_);
    Finish(context, {into.root.get()});
}

std::unique_ptr<SceneDesc> ContentFileReader::ReadScene(const TemplateLookup& templates) {
    ParseContext context(file_, templates);
    auto scene = std::make_unique<SceneDesc>();
    scene->name = name_;
    scene->file = file_;
    for (const auto& entry : root_) {
        const std::string key = KeyOf(entry.first);
        if (key == "scene") continue;
        if (key != "objects") {
            context.Fail(entry.first, fmt::format("unknown key \"{}\" in a scene (keys: scene, objects)", key));
            continue;
        }
        if (!entry.second.IsNull() && !entry.second.IsSequence()) {
            context.Fail(entry.second, fmt::format("objects: expected a list, got {}", Describe(entry.second)));
            continue;
        }
        for (const auto& node : entry.second) {
            auto desc = std::make_unique<ObjectDesc>();
            ReadObject(node, *desc, context, nullptr);
            scene->roots.push_back(std::move(desc));
        }
    }
    std::vector<ObjectDesc*> roots;
    for (const auto& r : scene->roots) roots.push_back(r.get());
    Finish(context, roots);
    return scene;
}

void ContentFileReader::Finish(ParseContext& context, const std::vector<ObjectDesc*>& roots) {
    std::vector<Entry> entries;
    for (const ObjectDesc* r : roots) Index(*r, nullptr, entries);
    std::vector<const ObjectDesc*> resolved;
    for (const ParseContext::ObjectRequest& r : context.requests()) {
        const std::string where = r.field.empty() ? std::string() : r.field + ": ";
        const auto found = FindObjects(entries, roots, r.path);
        resolved.push_back(found.size() == 1 ? found[0] : nullptr);
        if (found.empty()) {
            context.AddProblem(r.line, fmt::format("{}no object \"{}\" in this file", where, r.path));
        } else if (found.size() > 1) {
            std::vector<std::string> places;
            for (const ObjectDesc* o : found) places.push_back(fmt::format("{} (line {})", PathOf(entries, o), o->line));
            context.AddProblem(r.line, fmt::format("{}\"{}\" is ambiguous: it names {}; write the path", where, r.path,
                                                   fmt::join(places, " and ")));
        } else if (std::string error; r.check && !r.check(*found[0], error)) {
            context.AddProblem(r.line, where + error);
        }
    }
    for (ObjectDesc* r : roots) SetTargets(*r, resolved);
    problems_ = context.problems();
    std::stable_sort(problems_.begin(), problems_.end(),
              [](const ContentProblem& a, const ContentProblem& b) { return a.line < b.line; });
    templatesUsed_ = context.templatesUsed();
}

}  // namespace cid
