#include "platform/content/ContentFileReader.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/content/ContentText.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/YamlScalars.h"

namespace cid {
namespace {

using yaml_scalars::Describe;

std::string KeyOf(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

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
    text_ = text;
    if (std::optional<ContentProblem> bad = ContentText::Check(file_, text)) {
        problems_.push_back(std::move(*bad));
        return false;
    }
    try {
        root_ = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        problems_.push_back({file_, e.mark.line + 1, "syntax error: " + e.msg});
        return false;
    }
    if (!root_.IsMap()) {
        problems_.push_back({file_, root_.IsNull() ? 0 : ParseContext::LineOf(root_),
                             "expected a scene (\"scene: Name\"), a template (\"template: Name\") or a model "
                             "(\"model: Name\")"});
        return false;
    }
    const YAML::Node& root = root_;  // the const lookup adds no key
    const YAML::Node scene = root["scene"];
    const YAML::Node templ = root["template"];
    const YAML::Node model = root["model"];
    if (static_cast<int>(static_cast<bool>(scene)) + static_cast<bool>(templ) + static_cast<bool>(model) > 1) {
        problems_.push_back({file_, ParseContext::LineOf(templ ? templ : model),
                             "a file holds a scene, a template or a model, not two of them"});
        return false;
    }
    if (!scene && !templ && !model) {
        problems_.push_back({file_, ParseContext::LineOf(root_),
                             "expected a scene (\"scene: Name\"), a template (\"template: Name\") or a model "
                             "(\"model: Name\")"});
        return false;
    }
    kind_ = scene ? Kind::Scene : templ ? Kind::Template : Kind::Model;
    const YAML::Node& name = scene ? scene : templ ? templ : model;
    nameLine_ = ParseContext::LineOf(name);
    if (!name.IsScalar() || name.Scalar().empty()) {
        problems_.push_back({file_, nameLine_, fmt::format("expected a name, got {}", Describe(name))});
        return false;
    }
    name_ = name.Scalar();
    return true;
}

void ContentFileReader::ReadTemplate(ObjectTemplate& into, const TemplateLookup& templates,
                                     const InstanceSource& instances, const ModelLookup& models) {
    ParseContext context(file_, templates, text_);
    context.SetModels(models);
    into.name = name_;
    into.file = file_;
    into.root = std::make_unique<ObjectDesc>();
    ObjectReader(context, instances).ReadObject(root_, *into.root, &name_);
    Finish(context, {into.root.get()});
    root_.reset();
}

std::unique_ptr<SceneDesc> ContentFileReader::ReadScene(const TemplateLookup& templates,
                                                        const InstanceSource& instances, const ModelLookup& models) {
    ParseContext context(file_, templates, text_);
    context.SetModels(models);
    ObjectReader objects(context, instances);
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
            objects.ReadObject(node, *desc);
            scene->roots.push_back(std::move(desc));
        }
    }
    std::vector<ObjectDesc*> roots;
    for (const auto& r : scene->roots) roots.push_back(r.get());
    Finish(context, roots);
    root_.reset();
    return scene;
}

namespace {
ContentFileReader::ModelReaderFunction modelReader = nullptr;
}  // namespace

void ContentFileReader::SetModelReader(ModelReaderFunction read) { modelReader = read; }

std::shared_ptr<const Model> ContentFileReader::ReadModel() {
    ParseContext context(file_, {}, text_);
    std::shared_ptr<const Model> model;
    if (modelReader)
        model = modelReader(root_, name_, file_, context);
    else
        context.AddProblem(nameLine_, "models cannot be read: no model reader is linked");
    problems_ = context.problems();
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const ContentProblem& a, const ContentProblem& b) { return a.line < b.line; });
    root_.reset();
    return model;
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
    clipsUsed_ = context.clipsUsed();
}

}  // namespace cid
