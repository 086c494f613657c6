/*
 * Turns loaded templates and scenes into one run of bytes and builds them again from it. Write and
 * Read mirror each other: values are read in the order and width they were written, so a change to
 * one side needs the same change on the other. Pointers are stored as numbers or names: objects by
 * place in their file, types by place in the registry, templates and models by name. While
 * reading, references to objects, templates and models are queued in Pending and set once their
 * targets exist; those to models wait until ResolveModels. A failure clears the ok flag, and the
 * caller gets nothing.
 */
#include "platform/content/ContentSnapshot.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/content/ObjectTemplate.h"
#include "platform/content/SnapshotBytes.h"
#include "platform/core/TypeInfo.h"

namespace cid {
namespace {

constexpr std::string_view kMagic = "cidadela content snapshot 2\n";

// How a component's values are written: in place, or a list several components share,
// written once where it first appears and named by its number after that.
enum class ValuesKind : std::uint8_t { Own, SharedFirst, SharedAgain };

// Adds to the byte writer what WriteValue and WriteValues must look up: model names and the shared
// lists met so far. It holds the name map by reference, so the map has to outlive it.
class Writer : public SnapshotWriter {
public:
    explicit Writer(const ContentSnapshot::ModelNames& models) : models_(models) {}

    // Numbers run 0, 1, 2 in order of first appearance, across all templates and scenes, since one
    // Writer serves the whole Write.
    std::unordered_map<const FieldValues::List*, std::uint32_t> shared;

    // Empty for a model that is not in the map; WriteValue takes that as a failed write.
    std::string_view ModelName(const Model* model) const {
        const auto it = models_.find(model);
        return it == models_.end() ? std::string_view() : std::string_view(it->second);
    }

private:
    const ContentSnapshot::ModelNames& models_;
};

using Reader = SnapshotReader;

// Objects of one file by their place in it (depth first, in file order).
using ObjectNumbers = std::unordered_map<const ObjectDesc*, std::int64_t>;

// Parent before children: a root A with children B and C, where B has a child D, gives A 0, B 1, D
// 2, C 3. ReadObject collects objects in the same order, which is what makes the numbers valid on
// reading.
void Number(const ObjectDesc& o, ObjectNumbers& out) {
    out.emplace(&o, static_cast<std::int64_t>(out.size()));
    for (const auto& child : o.children) Number(*child, out);
}

// Types by their place in the registry, which is the same in every run of one build.
void WriteType(Writer& w, const TypeInfo* type) { w.Plain(type ? type->index + 1 : std::uint32_t{0}); }

// Writes the source line, the index of the variant's alternative, then the payload. An empty value
// has no payload, so it matches none of the branches below.
void WriteValue(Writer& w, const FieldValue& v, const ObjectNumbers& numbers) {
    w.Plain(static_cast<std::int32_t>(v.line));
    w.Plain(static_cast<std::uint8_t>(v.data.index()));
    std::visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, bool>) {
                w.Plain(static_cast<std::uint8_t>(d));
            } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, double> ||
                                 std::is_same_v<T, glm::vec4>) {
                w.Plain(d);
            } else if constexpr (std::is_same_v<T, std::string>) {
                w.Text(d);
            } else if constexpr (std::is_same_v<T, ObjectRefValue>) {
                // -1 stands for a reference without a target, as object numbers start at 0.
                std::int64_t target = -1;
                if (d.target) {
                    const auto it = numbers.find(d.target);
                    // The target is not an object of this file, so no number can name it and the
                    // whole snapshot is given up.
                    if (it == numbers.end()) w.ok = false;
                    else target = it->second;
                }
                w.Plain(target);
                WriteType(w, d.component);
            } else if constexpr (std::is_same_v<T, TemplateRefValue>) {
                // An empty name means "no template" in the bytes, so a target without a name could
                // not be told from a missing one.
                if (d.target && d.target->name.empty()) w.ok = false;
                w.Text(d.target ? std::string_view(d.target->name) : std::string_view());
            } else if constexpr (std::is_same_v<T, ModelRefValue>) {
                if (d.target && w.ModelName(d.target).empty()) w.ok = false;
                w.Text(d.target ? w.ModelName(d.target) : std::string_view());
                w.Plain(static_cast<std::int32_t>(d.point));
            } else if constexpr (std::is_same_v<T, FieldList>) {
                w.Count(d.size());
                for (const FieldValue& item : d) WriteValue(w, item, numbers);
            } else if constexpr (std::is_same_v<T, FieldStruct>) {
                w.Count(d.size());
                for (const FieldMember& m : d) {
                    // A member is stored as its index followed by its value; ReadValue takes them
                    // in that order.
                    w.Plain(static_cast<std::uint32_t>(m.index));
                    WriteValue(w, m.value, numbers);
                }
            }
        },
        v.data);
}

// An object reference is numbered within its own file, so a list that holds one is
// written in place for each component.
bool RefersToObject(const FieldValue& v) {
    // A reference without a target is written as -1 in any file, so it does not keep a list from
    // being shared.
    if (const auto* ref = std::get_if<ObjectRefValue>(&v.data)) return ref->target != nullptr;
    if (const auto* list = std::get_if<FieldList>(&v.data))
        return std::any_of(list->begin(), list->end(), [](const FieldValue& item) { return RefersToObject(item); });
    if (const auto* record = std::get_if<FieldStruct>(&v.data))
        return std::any_of(record->begin(), record->end(), [](const FieldMember& m) { return RefersToObject(m.value); });
    return false;
}

void WriteValues(Writer& w, const ComponentDesc& c, const ObjectNumbers& numbers) {
    const bool shareable = c.values.shared() && std::none_of(c.values.begin(), c.values.end(), [](const auto& e) {
                               return RefersToObject(e.second);
                           });
    if (shareable) {
        // The size is taken before the insertion, so the first shared list gets 0 and the next 1.
        // For a list already in the map the stored number stays and is written instead of the
        // values.
        const auto [it, first] = w.shared.emplace(c.values.identity(), static_cast<std::uint32_t>(w.shared.size()));
        w.Plain(first ? ValuesKind::SharedFirst : ValuesKind::SharedAgain);
        if (!first) {
            w.Plain(it->second);
            return;
        }
    } else {
        w.Plain(ValuesKind::Own);
    }
    w.Count(c.values.size());
    for (const auto& [field, value] : c.values) {
        const auto& fields = c.type->fields;
        // A field is stored as its offset in the type's field array, the third one as 2. A pointer
        // from outside that array has no offset to store, so the write fails.
        if (field < fields.data() || field >= fields.data() + fields.size()) {
            w.ok = false;
            return;
        }
        w.Plain(static_cast<std::uint32_t>(field - fields.data()));
        WriteValue(w, value, numbers);
    }
}

void WriteObject(Writer& w, const ObjectDesc& o, const ObjectNumbers& numbers) {
    w.Text(o.name);
    w.Text(o.tag);
    w.Plain(static_cast<std::int32_t>(o.layer));
    w.Plain(static_cast<std::uint8_t>(o.active));
    w.Plain(o.position);
    w.Plain(o.rotation);
    w.Plain(o.scale);
    w.Plain(static_cast<std::int32_t>(o.line));
    w.Count(o.components.size());
    for (const ComponentDesc& c : o.components) {
        if (!c.type) {
            w.ok = false;
            return;
        }
        WriteType(w, c.type);
        w.Plain(static_cast<std::int32_t>(c.line));
        w.Plain(static_cast<std::uint8_t>(c.enabled));
        w.Text(c.fromTemplate ? std::string_view(c.fromTemplate->name) : std::string_view());
        WriteValues(w, c, numbers);
        // Stops early on failure; Write looks at the same flag at its end and drops the bytes.
        if (!w.ok) return;
    }
    w.Count(o.children.size());
    for (const auto& child : o.children) WriteObject(w, *child, numbers);
}

void WriteRoots(Writer& w, const std::vector<const ObjectDesc*>& roots) {
    ObjectNumbers numbers;
    // All roots are numbered before the first is written, because a reference may point to an
    // object that comes later in the file or under another root.
    for (const ObjectDesc* r : roots) Number(*r, numbers);
    w.Count(roots.size());
    for (const ObjectDesc* r : roots) WriteObject(w, *r, numbers);
}

// Reading: references are set once every object and template of the bytes exists.
struct Pending {
    // Cleared for each file by ReadRoots, while the shared lists below stay for the whole
    // snapshot, as a later file may name a list from an earlier one.
    std::vector<ObjectDesc*> objects;  // of the file being read, by number
    // These queues hold addresses inside values still being read, so the vectors around them must
    // not reallocate. That is why the readers size or reserve each one before filling it.
    std::vector<std::pair<ObjectRefValue*, std::int64_t>> objectRefs;
    std::vector<std::pair<const ObjectTemplate**, std::string>> templateRefs;
    std::vector<std::pair<ModelRefValue*, std::string>> modelRefs;
    std::vector<std::shared_ptr<FieldValues::List>> shared;  // by number
};

// Undoes WriteType: index 4 is stored as 5 and found at all[4]. A stored 0 means no type, which is
// accepted for an object reference but fails the read for a component.
const TypeInfo* ReadType(Reader& r, bool allowNone) {
    const auto number = r.Plain<std::uint32_t>();
    const auto& all = TypeRegistry::All();
    if (!r.ok || (number == 0 && allowNone)) return nullptr;
    if (number == 0 || number > all.size()) {
        r.ok = false;
        return nullptr;
    }
    return all[number - 1];
}

void ReadValue(Reader& r, FieldValue& v, Pending& pending, int depth) {
    // Bounds the recursion for nested lists and structs. The count starts at 0 for each field of a
    // component, apart from the depth of the object itself.
    if (depth > ContentSnapshot::kMaxDepth) {
        r.ok = false;
        return;
    }
    v.line = r.Plain<std::int32_t>();
    const auto kind = r.Plain<std::uint8_t>();
    if (!r.ok) return;
    // The cases are the positions of the alternatives in the variant, as WriteValue stores
    // index(). Reordering or inserting alternatives there means renumbering here.
    switch (kind) {
        case 0: v.data = std::monostate{}; break;
        case 1: v.data = r.Plain<std::uint8_t>() != 0; break;
        case 2: v.data = r.Plain<long long>(); break;
        case 3: v.data = r.Plain<double>(); break;
        case 4: v.data = r.Text(); break;
        case 5: v.data = r.Plain<glm::vec4>(); break;
        case 6: {
            ObjectRefValue& ref = v.data.emplace<ObjectRefValue>();
            const auto target = r.Plain<std::int64_t>();
            ref.component = ReadType(r, true);
            // A negative target is never queued, so ReadRoots needs to check the upper bound
            // alone.
            if (target >= 0) pending.objectRefs.emplace_back(&ref, target);
            break;
        }
        case 7: {
            TemplateRefValue& ref = v.data.emplace<TemplateRefValue>();
            if (std::string name = r.Text(); !name.empty()) pending.templateRefs.emplace_back(&ref.target, std::move(name));
            break;
        }
        case 8: {
            ModelRefValue& ref = v.data.emplace<ModelRefValue>();
            if (std::string name = r.Text(); !name.empty()) pending.modelRefs.emplace_back(&ref, std::move(name));
            ref.point = r.Plain<std::int32_t>();
            break;
        }
        case 9: {
            // Built at full size at once, so the items keep their addresses while references
            // inside them are queued.
            FieldList& list = v.data.emplace<FieldList>(r.Count(5));
            for (FieldValue& item : list) ReadValue(r, item, pending, depth + 1);
            break;
        }
        case 10: {
            FieldStruct& record = v.data.emplace<FieldStruct>();
            const std::size_t n = r.Count(9);
            // Reserved for the same reason: growing while members are added would move those
            // already read and leave queued addresses dangling.
            record.reserve(n);
            for (std::size_t i = 0; i < n && r.ok; ++i)
                ReadValue(r, record.emplace_back(r.Plain<std::uint32_t>(), FieldValue{}).value, pending, depth + 1);
            break;
        }
        default: r.ok = false;
    }
}

void ReadValues(Reader& r, ComponentDesc& c, Pending& pending) {
    const auto kind = r.Plain<ValuesKind>();
    if (!r.ok || !c.type) {
        r.ok = false;
        return;
    }
    if (kind == ValuesKind::SharedAgain) {
        const auto number = r.Plain<std::uint32_t>();
        // Only a list already read can be named: after two shared lists, 0 and 1 are valid and 2
        // fails.
        if (!r.ok || number >= pending.shared.size()) {
            r.ok = false;
            return;
        }
        c.values = FieldValues::Sharing(pending.shared[number]);
        return;
    }
    if (kind != ValuesKind::Own && kind != ValuesKind::SharedFirst) {
        r.ok = false;
        return;
    }
    auto list = std::make_shared<FieldValues::List>();
    // Remembers the length of the queue, so that a reference to an object added by this list shows
    // up as a difference below.
    const std::size_t refsBefore = pending.objectRefs.size();
    const std::size_t n = r.Count(9);
    list->reserve(n);
    for (std::size_t i = 0; i < n && r.ok; ++i) {
        const auto field = r.Plain<std::uint32_t>();
        // The offset is checked before it indexes the type's fields, so a number past the end
        // fails the read.
        if (field >= c.type->fields.size()) {
            r.ok = false;
            return;
        }
        ReadValue(r, list->emplace_back(&c.type->fields[field], FieldValue{}).second, pending, 0);
    }
    if (kind == ValuesKind::SharedFirst) {
        // A shared list never refers to objects: its holders may lie in different files.
        if (pending.objectRefs.size() != refsBefore) r.ok = false;
        // Added in reading order, which gives the list the number WriteValues gave it.
        pending.shared.push_back(list);
    }
    // Only the pointer moves; the entries stay where they are, so addresses queued from them
    // remain valid.
    c.values = FieldValues::Sharing(std::move(list));
}

void ReadObject(Reader& r, ObjectDesc& o, Pending& pending, int depth) {
    if (depth > ContentSnapshot::kMaxDepth) {
        r.ok = false;
        return;
    }
    // Added before its children are read, to match the numbering done by Number. Objects sit
    // behind unique_ptr, so the address holds.
    pending.objects.push_back(&o);
    o.name = r.Text();
    o.tag = r.Text();
    o.layer = r.Plain<std::int32_t>();
    o.active = r.Plain<std::uint8_t>() != 0;
    o.position = r.Plain<glm::vec3>();
    o.rotation = r.Plain<glm::quat>();
    o.scale = r.Plain<glm::vec3>();
    o.line = r.Plain<std::int32_t>();
    // Sized before the loop, because the address of each component's fromTemplate may be queued.
    o.components.resize(r.Count(17));
    for (ComponentDesc& c : o.components) {
        c.type = ReadType(r, false);
        c.line = r.Plain<std::int32_t>();
        c.enabled = r.Plain<std::uint8_t>() != 0;
        if (std::string from = r.Text(); !from.empty()) pending.templateRefs.emplace_back(&c.fromTemplate, std::move(from));
        ReadValues(r, c, pending);
        if (!r.ok) return;
    }
    o.children.resize(r.Count(40));
    for (auto& child : o.children) {
        child = std::make_unique<ObjectDesc>();
        ReadObject(r, *child, pending, depth + 1);
        if (!r.ok) return;
    }
}

// Reads one file's objects and points its references into them.
void ReadRoots(Reader& r, std::vector<std::unique_ptr<ObjectDesc>>& roots, Pending& pending) {
    // Object numbers start again at 0 in each file, so objects of the previous one must not be
    // found by them.
    pending.objects.clear();
    const std::size_t firstRef = pending.objectRefs.size();
    roots.resize(r.Count(40));
    for (auto& root : roots) {
        root = std::make_unique<ObjectDesc>();
        ReadObject(r, *root, pending, 0);
        if (!r.ok) return;
    }
    // Runs after all roots are read, since a reference may point forward. With three objects,
    // targets 0 to 2 are set and 3 fails the read.
    for (std::size_t i = firstRef; i < pending.objectRefs.size(); ++i) {
        const auto [ref, target] = pending.objectRefs[i];
        if (target >= static_cast<std::int64_t>(pending.objects.size())) {
            r.ok = false;
            return;
        }
        ref->target = pending.objects[static_cast<std::size_t>(target)];
    }
    pending.objectRefs.resize(firstRef);
}

}  // namespace

// Returns nothing if any part could not be written. Models go in as source text, and values refer
// to them by the names in modelNames.
std::optional<std::string> ContentSnapshot::Write(std::string_view key, const ModelNames& modelNames,
                                                  const std::vector<Source>& models,
                                                  const std::vector<const ObjectTemplate*>& templates,
                                                  const std::vector<const SceneDesc*>& scenes,
                                                  const std::vector<ClipUse>& clips,
                                                  const std::vector<ContentProblem>& problems,
                                                  const std::string& lastLoaded) {
    Writer w(modelNames);
    w.Text(key);
    w.Text(lastLoaded);
    w.Count(models.size());
    for (const Source& m : models) {
        w.Text(m.file);
        w.Text(m.text);
    }
    w.Count(problems.size());
    for (const ContentProblem& p : problems) {
        w.Text(p.file);
        w.Plain(static_cast<std::int32_t>(p.line));
        w.Text(p.message);
        w.Plain(static_cast<std::uint8_t>(p.warning));
    }
    w.Count(clips.size());
    for (const ClipUse& c : clips) {
        w.Text(c.file);
        w.Plain(static_cast<std::int32_t>(c.line));
        w.Text(c.clip);
    }
    // Template names first, so that references between them can be set as they are read.
    w.Count(templates.size());
    for (const ObjectTemplate* t : templates) w.Text(t->name);
    for (const ObjectTemplate* t : templates) {
        w.Text(t->file);
        WriteRoots(w, {t->root.get()});
    }
    w.Count(scenes.size());
    for (const SceneDesc* s : scenes) {
        w.Text(s->name);
        w.Text(s->file);
        std::vector<const ObjectDesc*> roots;
        for (const auto& root : s->roots) roots.push_back(root.get());
        WriteRoots(w, roots);
    }
    // One check for everything above: the steps clear the flag and do not report failure
    // themselves.
    if (!w.ok) return std::nullopt;
    return w.Sealed(kMagic);
}

std::optional<ContentSnapshot> ContentSnapshot::Read(std::string_view bytes, std::string_view key,
                                                     const TemplateFinder& known) {
    const std::optional<std::string_view> body = SnapshotReader::Unseal(bytes, kMagic);
    if (!body) return std::nullopt;
    Reader r(*body);
    // The key comes first, so bytes made for another key are turned down before any object is
    // built.
    if (r.Text() != key || !r.ok) return std::nullopt;
    ContentSnapshot s;
    s.lastLoaded = r.Text();
    s.models.resize(r.Count(8));
    for (Source& m : s.models) {
        m.file = r.Text();
        m.text = r.Text();
    }
    s.problems.resize(r.Count(13));
    for (ContentProblem& p : s.problems) {
        p.file = r.Text();
        p.line = r.Plain<std::int32_t>();
        p.message = r.Text();
        p.warning = r.Plain<std::uint8_t>() != 0;
    }
    s.clips.resize(r.Count(12));
    for (ClipUse& c : s.clips) {
        c.file = r.Text();
        c.line = r.Plain<std::int32_t>();
        c.clip = r.Text();
    }
    s.templates.resize(r.Count(4));
    // The keys view the names inside the templates, which are on the heap and keep their names, so
    // they stay valid for the whole read. With a duplicate name the first template is kept.
    std::unordered_map<std::string_view, const ObjectTemplate*> own;
    for (auto& t : s.templates) {
        t = std::make_unique<ObjectTemplate>();
        t->name = r.Text();
        own.emplace(t->name, t.get());
    }
    Pending pending;
    for (auto& t : s.templates) {
        if (!r.ok) return std::nullopt;
        t->file = r.Text();
        std::vector<std::unique_ptr<ObjectDesc>> roots;
        ReadRoots(r, roots, pending);
        // A template has exactly one root, as Write stores it.
        if (!r.ok || roots.size() != 1) return std::nullopt;
        t->root = std::move(roots[0]);
    }
    s.scenes.resize(r.Count(12));
    for (auto& scene : s.scenes) {
        if (!r.ok) return std::nullopt;
        scene = std::make_unique<SceneDesc>();
        scene->name = r.Text();
        scene->file = r.Text();
        ReadRoots(r, scene->roots, pending);
    }
    if (!r.done()) return std::nullopt;
    // Templates may refer to each other in any order, so this waits until all are read. The
    // snapshot's own templates are looked up before the known ones, and a name found in neither
    // fails the read.
    for (auto& [ref, name] : pending.templateRefs) {
        const auto it = own.find(name);
        *ref = it != own.end() ? it->second : known(name);
        if (!*ref) return std::nullopt;
    }
    // The addresses point into heap objects, so they survive moving the snapshot. Their targets
    // are not set until ResolveModels has run.
    s.modelRefs = std::move(pending.modelRefs);
    return s;
}

// Stops at the first model that is not found, with earlier references already set and the queue
// kept, so a snapshot that returns false is only partly resolved. After success the queue is
// empty, and another call returns true without doing anything.
bool ContentSnapshot::ResolveModels(const ModelFinder& find) {
    for (auto& [ref, name] : modelRefs) {
        ref->target = find(name);
        if (!ref->target) return false;
    }
    modelRefs.clear();
    return true;
}

}  // namespace cid
