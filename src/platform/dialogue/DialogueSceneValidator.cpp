/*
 * Walks the object trees of the scenes in the build list and gathers the problems
 * DialogueValidator finds in the conditions and actions set there. Check uses one Walker for the
 * whole run, so its record of visited templates is shared between scenes and a template used in
 * several places is walked once. Stored field values are first decoded by their codecs into real
 * conditions and actions, because the validator works on those.
 */
#include "platform/dialogue/DialogueSceneValidator.h"

#include <set>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/DialogueValidator.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptedActionComponent.h"

namespace cid {
namespace {

// Conditions and actions hold no references, so nothing needs resolving.
class NoReferences final : public ResolveContext {
public:
    GameObject* ObjectFor(const ObjectDesc*) const override { return nullptr; }
};

// By the type's name: each file that declares a field of a record type may hold its own
// copy of the record's codec.
template <typename T>
bool IsA(const FieldInfo& field) {
    return field.codec->TypeName() == CodecFor<T>().TypeName();
}

class Walker {
public:
    Walker(const DialogueDatabase& db, std::vector<ContentProblem>& problems) : db_(db), problems_(problems) {}

    void Object(const ObjectDesc& object, const std::string& file) {
        for (const ComponentDesc& component : object.components) Component(object, component, file);
        for (const auto& child : object.children) Object(*child, file);
    }

private:
    // An action component is spread over several fields, so they are gathered in a local
    // ScriptedActionComponent and judged together after the loop; fields the file leaves out keep
    // their defaults. A field that holds a whole condition or action is judged at once, with the
    // line of its own value.
    void Component(const ObjectDesc& object, const ComponentDesc& component, const std::string& file) {
        const bool isAction = component.type == &TypeOf<ScriptedActionComponent>();
        ScriptedActionComponent action;
        for (const auto& [field, value] : component.values) {
            if (isAction) field->codec->Apply(field->member(&action), value, none_);
            if (IsA<QuestCondition>(*field)) {
                QuestCondition condition;
                field->codec->Apply(&condition, value, none_);
                Add(DialogueValidator::Condition(db_, condition, file, ReportLine(object, component, value.line)));
            } else if (IsA<ScriptedAction>(*field)) {
                ScriptedAction nested;
                field->codec->Apply(&nested, value, none_);
                Add(DialogueValidator::Action(db_, nested, file, ReportLine(object, component, value.line)));
            }
            Templates(value);
        }
        if (isAction) Add(DialogueValidator::Action(db_, action, file, ReportLine(object, component)));
    }

    void Templates(const FieldValue& value) {
        // Templates may sit inside lists and records, so the search goes down through both.
        if (const auto* ref = std::get_if<TemplateRefValue>(&value.data)) {
            // insert gives false for a template already seen, which prevents repeated reports and
            // also ends the recursion when templates refer to each other in a circle. Problems
            // found inside are reported against the template's file, not the scene's.
            if (ref->target && ref->target->root && seen_.insert(ref->target).second)
                Object(*ref->target->root, ref->target->file);
        } else if (const auto* list = std::get_if<FieldList>(&value.data)) {
            for (const FieldValue& item : *list) Templates(item);
        } else if (const auto* record = std::get_if<FieldStruct>(&value.data)) {
            for (const auto& [index, member] : *record) Templates(member);
        }
    }

    void Add(const std::vector<ContentProblem>& more) { problems_.insert(problems_.end(), more.begin(), more.end()); }

    const DialogueDatabase& db_;
    std::vector<ContentProblem>& problems_;
    std::set<const ObjectTemplate*> seen_;
    NoReferences none_;
};

}  // namespace

std::vector<ContentProblem> DialogueSceneValidator::Check(const DialogueDatabase& db, const ContentLibrary& library) {
    std::vector<ContentProblem> problems;
    Walker walker(db, problems);
    for (const std::string& name : library.buildList())
        if (const SceneDesc* scene = library.FindScene(name))
            for (const auto& root : scene->roots) walker.Object(*root, scene->file);
    return problems;
}

}  // namespace cid
