/*
 * Flattens each loaded scene of the build list into plain lists that checks can run over: its own
 * objects, and the components on them and on the templates their fields lead to. Entries are
 * pointers into the ContentLibrary, which has to stay alive and unchanged as long as a BuildScenes
 * is used.
 */
#include "app/checks/BuildScenes.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/content/ContentLibrary.h"
#include "platform/core/TypeInfo.h"

namespace cid {
namespace {

class Gatherer {
public:
    explicit Gatherer(BuildScenes::Scene& scene) : scene_(scene) {}

    void Own(const ObjectDesc& object) {
        scene_.objects.push_back(&object);
        for (const auto& child : object.children) Own(*child);
    }

    // `file` is stored by address, so it has to be a string owned by the library, never a
    // temporary.
    void Components(const ObjectDesc& object, const std::string& file) {
        for (const ComponentDesc& c : object.components) {
            scene_.components.push_back({&object, &c, &file});
            for (const auto& [field, value] : c.values) Templates(value);
        }
        for (const auto& child : object.children) Components(*child, file);
    }

private:
    void Templates(const FieldValue& value) {
        if (const auto* ref = std::get_if<TemplateRefValue>(&value.data)) {
            // A template is entered once per scene, so two fields naming the same one add its
            // components once, and templates that refer to each other do not recurse without end.
            // Its components carry the template's own file.
            if (ref->target && ref->target->root && seen_.insert(ref->target).second)
                Components(*ref->target->root, ref->target->file);
        } else if (const auto* list = std::get_if<FieldList>(&value.data)) {
            for (const FieldValue& item : *list) Templates(item);
        } else if (const auto* record = std::get_if<FieldStruct>(&value.data)) {
            for (const auto& [index, member] : *record) Templates(member);
        }
    }

    BuildScenes::Scene& scene_;
    std::set<const ObjectTemplate*> seen_;
};

}  // namespace

const FieldValue* BuildScenes::Component::Value(std::string_view field) const {
    for (const auto& [info, value] : component->values)
        if (info->name == field) return &value;
    return nullptr;
}

int BuildScenes::Component::Line(const FieldValue* value) const {
    return ReportLine(*object, *component, value ? value->line : 0);
}

BuildScenes::BuildScenes(const ContentLibrary& library) : buildList_(library.buildList()) {
    for (const std::string& name : buildList_) {
        const SceneDesc* desc = library.FindScene(name);
        // A listed scene that did not load gets no entry, yet its name stays in buildList_ and
        // InBuild still finds it.
        if (!desc) continue;
        Scene& scene = scenes_.emplace_back();
        scene.desc = desc;
        Gatherer gather(scene);
        for (const auto& root : desc->roots) gather.Own(*root);
        for (const auto& root : desc->roots) gather.Components(*root, desc->file);
    }
}

bool BuildScenes::InBuild(std::string_view scene) const {
    return std::find(buildList_.begin(), buildList_.end(), scene) != buildList_.end();
}

std::string BuildScenes::BuildListText() const { return fmt::format("{}", fmt::join(buildList_, ", ")); }

}  // namespace cid
