/*
 * Copies a description tree in two passes. CopyShape duplicates the objects and records in two
 * maps which copy belongs to which source; Retarget then walks the finished copy and moves
 * references that point into the source tree over to the copy. Two passes are needed because a
 * reference may name an object that is copied later. References to anything outside the tree keep
 * their target.
 */
#include "platform/content/ObjectCopy.h"

#include <algorithm>
#include <memory>

#include "platform/content/ObjectTemplate.h"

namespace cid {
namespace {

using CopyTargets = std::unordered_map<const ObjectDesc*, const ObjectDesc*>;

void CopyShape(const ObjectDesc& source, const ObjectTemplate& from, ObjectDesc& copy, int line, CopyOrigins& origins,
               CopyTargets& targets) {
    copy.name = source.name;
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.active = source.active;
    copy.position = source.position;
    copy.rotation = source.rotation;
    copy.scale = source.scale;
    copy.components = source.components;
    // A component that already carries a template came from one placed inside `from`, and keeps
    // that inner template.
    for (ComponentDesc& c : copy.components)
        if (!c.fromTemplate) c.fromTemplate = &from;
    copy.line = line;
    copy.children.reserve(source.children.size());
    for (const auto& child : source.children)
        CopyShape(*child, from, *copy.children.emplace_back(std::make_unique<ObjectDesc>()), line, origins, targets);
    // Both maps hold plain addresses. Children are owned through unique_ptr, so the addresses stay
    // valid while the vectors around them grow.
    origins.emplace(&copy, &source);
    targets.emplace(&source, &copy);
}

// Whether `value` refers to an object of the copied tree.
bool RefersInto(const FieldValue& value, const CopyTargets& targets) {
    // An empty reference has a nullptr target, which is no key of the map, so it is left alone.
    if (const auto* ref = std::get_if<ObjectRefValue>(&value.data)) return targets.contains(ref->target);
    if (const auto* list = std::get_if<FieldList>(&value.data))
        return std::any_of(list->begin(), list->end(), [&](const FieldValue& v) { return RefersInto(v, targets); });
    if (const auto* record = std::get_if<FieldStruct>(&value.data))
        return std::any_of(record->begin(), record->end(),
                           [&](const FieldMember& m) { return RefersInto(m.value, targets); });
    return false;
}

// Follows the same nesting as RefersInto: a new kind of value that can hold references has to be
// added to both.
void Retarget(FieldValue& value, const CopyTargets& targets) {
    if (auto* ref = std::get_if<ObjectRefValue>(&value.data)) {
        if (const auto it = targets.find(ref->target); it != targets.end()) ref->target = it->second;
    } else if (auto* list = std::get_if<FieldList>(&value.data)) {
        for (FieldValue& item : *list) Retarget(item, targets);
    } else if (auto* record = std::get_if<FieldStruct>(&value.data)) {
        for (auto& [index, member] : *record) Retarget(member, targets);
    }
}

void Retarget(ObjectDesc& desc, const CopyTargets& targets) {
    // Only a component that refers to its own tree needs values of its own; the rest
    // share their template's.
    for (ComponentDesc& c : desc.components) {
        // Looked through read-only first, because Edit() would already split the list off from the
        // template's.
        if (std::none_of(c.values.begin(), c.values.end(),
                         [&](const FieldValues::Entry& e) { return RefersInto(e.second, targets); }))
            continue;
        for (auto& [field, value] : c.values.Edit()) Retarget(value, targets);
    }
    for (auto& child : desc.children) Retarget(*child, targets);
}

}  // namespace

void CopyObjectTree(const ObjectDesc& source, const ObjectTemplate& from, ObjectDesc& into, int line,
                    CopyOrigins& origins) {
    CopyTargets targets;
    CopyShape(source, from, into, line, origins, targets);
    Retarget(into, targets);
}

// A root with two components and one child with a single component counts (1 + 2) + (1 + 1) = 5.
std::size_t CountObjectTree(const ObjectDesc& desc) {
    std::size_t n = 1 + desc.components.size();
    for (const auto& child : desc.children) n += CountObjectTree(*child);
    return n;
}

}  // namespace cid
