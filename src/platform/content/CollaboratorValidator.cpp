/*
 * Walks each loaded scene of the build list, gathers the objects, tags and component types it can
 * reach, and tests every declared collaborator against them. Object descends through children, and
 * Templates follows the template references in field values back into Object, so one recursion
 * fills the indexes and the list of seekers together. Provides reads those indexes, so it may be
 * asked only once all roots of the scene have been added. What is gathered are pointers into the
 * library's descriptions, which must stay in place while the check runs.
 */
#include "platform/content/CollaboratorValidator.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/content/ContentLibrary.h"
#include "platform/core/TypeInfo.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"

namespace cid {
namespace {

// A component that declares collaborators, where it was read.
struct Seeker {
    const ComponentDesc* component;
    const ObjectDesc* object;
    const std::string* file;
};

// Everything a scene can offer a lookup: its objects by name and by tag, every
// component type, and the components that look things up.
class SceneOffer {
public:
    // Only the root of a referenced template is passed templateRoot, so it is indexed under two
    // names, with and without the suffix, while its children keep one.
    void Object(const ObjectDesc& o, const std::string& file, bool templateRoot) {
        byName_[o.name].push_back(&o);
        // A copy of a template bears the copy suffix until something renames it.
        if (templateRoot) byName_[o.name + ObjectBuilder::kCloneSuffix].push_back(&o);
        byTag_[o.tag].push_back(&o);
        for (const ComponentDesc& c : o.components) {
            if (!c.type) continue;
            types_.insert(c.type);
            if (!c.type->collaborators.empty()) seekers_.push_back({&c, &o, &file});
            for (const auto& [field, value] : c.values) Templates(value);
        }
        for (const auto& child : o.children) Object(*child, file, false);
    }

    // When a component type is wanted, a matching name or tag is not enough: one of the objects
    // under that key must carry an accepted component itself. An accepted component on some other
    // object of the scene does not count.
    bool Provides(const CollaboratorInfo& c) const {
        if (c.lookup.by == LookupBy::Type) {
            if (!c.acceptsType) return false;
            for (const TypeInfo* t : types_)
                if (c.acceptsType(*t)) return true;
            return false;
        }
        const auto& index = c.lookup.by == LookupBy::Tag ? byTag_ : byName_;
        const auto it = index.find(c.lookup.key);
        if (it == index.end()) return false;
        if (!c.acceptsType) return true;
        for (const ObjectDesc* o : it->second)
            for (const ComponentDesc& component : o->components)
                if (component.type && c.acceptsType(*component.type)) return true;
        return false;
    }

    const std::vector<Seeker>& seekers() const { return seekers_; }

private:
    void Templates(const FieldValue& value) {
        if (const auto* ref = std::get_if<TemplateRefValue>(&value.data)) {
            // The insert tests and marks in one step, before the walk starts. Each template is
            // therefore walked once, and templates that refer to each other do not recurse without
            // end.
            if (ref->target && ref->target->root && seen_.insert(ref->target).second)
                Object(*ref->target->root, ref->target->file, true);
        } else if (const auto* list = std::get_if<FieldList>(&value.data)) {
            for (const FieldValue& item : *list) Templates(item);
        } else if (const auto* record = std::get_if<FieldStruct>(&value.data)) {
            for (const auto& [index, member] : *record) Templates(member);
        }
    }

    std::map<std::string, std::vector<const ObjectDesc*>, std::less<>> byName_, byTag_;
    std::set<const TypeInfo*> types_;
    std::set<const ObjectTemplate*> seen_;
    std::vector<Seeker> seekers_;
};

std::string Describe(const CollaboratorInfo& c) {
    const std::string what = c.componentType.empty() ? "object" : "object with a " + c.componentType;
    switch (c.lookup.by) {
        case LookupBy::Tag:
            return fmt::format("an {} tagged \"{}\"", what, c.lookup.key);
        case LookupBy::Name:
            return fmt::format("an {} named \"{}\"", what, c.lookup.key);
        case LookupBy::Type:
            break;
    }
    // Reached for a lookup by type, which has no key to quote. The article follows the first
    // capital: "Animator" gives "an Animator", "Camera" gives "a Camera".
    const bool vowel = !c.componentType.empty() && std::string_view("AEIOU").find(c.componentType[0]) != std::string_view::npos;
    return fmt::format("{} {}", vowel ? "an" : "a", c.componentType);
}

}  // namespace

CollaboratorReport CollaboratorValidator::Check(const ContentLibrary& library) {
    CollaboratorReport report;
    for (const std::string& name : library.buildList()) {
        const SceneDesc* scene = library.FindScene(name);
        if (!scene) continue;
        SceneOffer offer;
        for (const auto& root : scene->roots) offer.Object(*root, scene->file, false);
        // A template's component shared by several copies is reported once.
        std::set<std::pair<const ComponentDesc*, const CollaboratorInfo*>> told;
        for (const Seeker& s : offer.seekers()) {
            for (const CollaboratorInfo& c : s.component->type->collaborators) {
                // Provides comes first, so only missing collaborators enter the set. The set is
                // made anew for each scene, so a template used by two scenes is reported once for
                // each of them.
                if (offer.Provides(c) || !told.insert({s.component, &c}).second) continue;
                const bool optional = c.need == Need::Optional;
                const std::string message =
                    fmt::format("{}.{} looks for {}, which scene \"{}\" does not have{}", s.component->type->name,
                                c.field, Describe(c), scene->name, optional ? " (the game goes on without it)" : "");
                (optional ? report.warnings : report.errors)
                    .push_back({*s.file, ReportLine(*s.object, *s.component), message, optional});
            }
        }
    }
    return report;
}

}  // namespace cid
