/*
 * Turns the text of one content file into a scene, a template or a model, and collects the
 * problems met on the way. Open comes first: it checks and parses the text and settles the kind
 * and name by which the caller picks a Read method. ReadTemplate and ReadScene build the objects,
 * then Finish resolves the references queued in the ParseContext, because a name may belong to an
 * object further down the file. Each Read method lets go of the parsed tree at its end, so one
 * Open serves one reading.
 */
#include "platform/content/ContentFileReader.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/content/ContentText.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/YamlScalars.h"

namespace cid {
namespace {

using yaml_scalars::Describe;

// A key that is not a scalar becomes an empty string, which ReadScene then reports as an unknown
// key.
std::string KeyOf(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

// Every object of the file, for resolving names and paths: its parent, and the objects
// by name, so that resolving each reference costs a lookup, not a walk of the file.
class ObjectIndex {
public:
    explicit ObjectIndex(const std::vector<ObjectDesc*>& roots) {
        for (const ObjectDesc* r : roots) Add(*r, nullptr);
        // Sorted by name for the binary search in WithName. The order of adding breaks ties, since
        // std::sort alone may shuffle equal names.
        std::sort(byName_.begin(), byName_.end(), [](const Named& a, const Named& b) {
            return a.name != b.name ? a.name < b.name : a.order < b.order;
        });
    }

    // Climbs from the object to its root, putting each parent's name in front: "Bolt" becomes
    // "Hinge/Bolt", then "Door/Hinge/Bolt". A root is stored with a null parent, which ends the
    // climb.
    std::string PathOf(const ObjectDesc* desc) const {
        std::string path = desc->name;
        for (auto it = parents_.find(desc); it != parents_.end() && it->second; it = parents_.find(it->second))
            path = it->second->name + "/" + path;
        return path;
    }

    // Every object of that name, in file order.
    std::vector<const ObjectDesc*> WithName(std::string_view name) const {
        const auto range = std::equal_range(byName_.begin(), byName_.end(), name, Less{});
        std::vector<const ObjectDesc*> found;
        for (auto it = range.first; it != range.second; ++it) found.push_back(it->desc);
        return found;
    }

private:
    struct Named {
        // A view into the object's own name, so the objects may be neither renamed nor freed while
        // the index is in use.
        std::string_view name;
        std::size_t order;
        const ObjectDesc* desc;
    };
    // The search compares entry with name and name with entry, so both orders are needed.
    struct Less {
        bool operator()(const Named& a, std::string_view b) const { return a.name < b; }
        bool operator()(std::string_view a, const Named& b) const { return a < b.name; }
    };

    void Add(const ObjectDesc& desc, const ObjectDesc* parent) {
        byName_.push_back({desc.name, byName_.size(), &desc});
        parents_.emplace(&desc, parent);
        for (const auto& child : desc.children) Add(*child, &desc);
    }

    std::vector<Named> byName_;
    std::unordered_map<const ObjectDesc*, const ObjectDesc*> parents_;
};

// A plain name matches at any depth. A path starts at the roots and each further part must be a
// direct child: "Arm/Hand" finds a Hand right under a root named Arm, not one under an Arm deeper
// down. Siblings may share a name, so several objects can come back.
std::vector<const ObjectDesc*> FindObjects(const ObjectIndex& index, const std::vector<ObjectDesc*>& roots,
                                           std::string_view path) {
    if (path.find('/') == std::string_view::npos) return index.WithName(path);
    std::vector<const ObjectDesc*> found;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // For the last part slash is npos, and the count is then larger than what is left, so
        // substr takes the rest. "Arm/Hand" gives "Arm" from 0 and "Hand" from 4.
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

// A request of zero or more is a place in the context's list of requests; a negative one means
// there is nothing left to resolve.
bool HasPendingLookup(const FieldValue& value) {
    if (const auto* ref = std::get_if<ObjectRefValue>(&value.data)) return ref->request >= 0;
    if (const auto* list = std::get_if<FieldList>(&value.data))
        return std::any_of(list->begin(), list->end(), [](const FieldValue& v) { return HasPendingLookup(v); });
    if (const auto* record = std::get_if<FieldStruct>(&value.data))
        return std::any_of(record->begin(), record->end(), [](const FieldMember& m) { return HasPendingLookup(m.value); });
    return false;
}

// Expects one entry in resolved for each request, null where the lookup failed. Setting the
// request to -1 marks the reference as settled, so HasPendingLookup no longer counts it.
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
    // Values shared with a template's copies hold no lookup of this file's.
    for (ComponentDesc& c : desc.components) {
        if (std::none_of(c.values.begin(), c.values.end(),
                         [](const FieldValues::Entry& e) { return HasPendingLookup(e.second); }))
            continue;
        for (auto& [field, value] : c.values.Edit()) SetTargets(value, resolved);
    }
    for (auto& child : desc.children) SetTargets(*child, resolved);
}

}  // namespace

// Stops at the first problem, and the Read methods are meant only for a file that opened. The text
// is kept as a view, not copied.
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
        // The parser counts lines from zero, problems from one.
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
        // Of two keys present, at least one is the template or the model, so there is a node to
        // take the line from.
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

// The template is filled in place, because other files may already hold its address. Its root
// object is the file's top map itself, so the "template" key lies among the object's own keys.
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
        // "objects:" with nothing after it is an empty scene: the null node passes here and the
        // loop below finds no entries.
        if (!entry.second.IsNull() && !entry.second.IsSequence()) {
            context.Fail(entry.second, fmt::format("objects: expected a list, got {}", Describe(entry.second)));
            continue;
        }
        for (const auto& node : entry.second) {
            auto desc = std::make_unique<ObjectDesc>();
            objects.ReadObject(node, *desc);
            // Kept even if reading it met problems, so that references to it from elsewhere in the
            // file can still be resolved.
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
// Shared by all readers, and to be set before a model file is read; until then ReadModel gives
// null and a problem.
ContentFileReader::ModelReaderFunction modelReader = nullptr;
}  // namespace

void ContentFileReader::SetModelReader(ModelReaderFunction read) { modelReader = read; }

// Models skip Finish, as no object references are resolved for them, so the problems are copied
// and sorted here.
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
    const ObjectIndex index(roots);
    std::vector<const ObjectDesc*> resolved;
    for (const ParseContext::ObjectRequest& r : context.requests()) {
        const std::string where = r.field.empty() ? std::string() : r.field + ": ";
        const auto found = FindObjects(index, roots, r.path);
        // Pushed for every request, found or not, so that entry n answers request n in SetTargets.
        resolved.push_back(found.size() == 1 ? found[0] : nullptr);
        if (found.empty()) {
            context.AddProblem(r.line, fmt::format("{}no object \"{}\" in this file", where, r.path));
        } else if (found.size() > 1) {
            std::vector<std::string> places;
            // The full paths show the reader what to write instead of the ambiguous name.
            for (const ObjectDesc* o : found) places.push_back(fmt::format("{} (line {})", index.PathOf(o), o->line));
            context.AddProblem(r.line, fmt::format("{}\"{}\" is ambiguous: it names {}; write the path", where, r.path,
                                                   fmt::join(places, " and ")));
        } else if (std::string error; r.check && !r.check(*found[0], error)) {
            // The request's own check has refused the one object found and worded the reason.
            context.AddProblem(r.line, where + error);
        }
    }
    for (ObjectDesc* r : roots) SetTargets(*r, resolved);
    problems_ = context.problems();
    // Lookups fail after the whole file is read, so their problems come last and must be sorted in
    // by line. A stable sort keeps those of one line in the order they were found.
    std::stable_sort(problems_.begin(), problems_.end(),
              [](const ContentProblem& a, const ContentProblem& b) { return a.line < b.line; });
    // The context ends with the reading, so what the library asks for afterwards is copied out.
    templatesUsed_ = context.templatesUsed();
    clipsUsed_ = context.clipsUsed();
}

}  // namespace cid
