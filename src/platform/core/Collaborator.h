#pragma once
// A scene object or component that a behaviour looks up, declared beside its editor
// fields (see Collaborators.h for the declaration) so that the runtime fills the handle
// and the validator can tell a scene that lacks it.

#include <cstddef>
#include <string>

namespace cid {

class Behaviour;
class Component;
struct TypeInfo;

enum class LookupBy : unsigned char { Tag, Name, Type };

// When the runtime looks: before the creation hook, before the first-frame hook, or
// before the first-frame hook and then before every frame hook while the handle is empty
// (for an object that may appear later, such as an avatar spawned or replaced).
enum class LookupWhen : unsigned char { Creation, FirstFrame, WhileEmpty };

// Whether the game works without it: a missing optional collaborator is a warning in
// validation, a missing required one an error. Both leave the handle empty at run time.
enum class Need : unsigned char { Required, Optional };

struct Lookup {
    LookupBy by = LookupBy::Type;
    std::string key;  // the tag or the object name; empty when by type
};

inline Lookup ByTag(std::string tag) { return {LookupBy::Tag, std::move(tag)}; }
inline Lookup ByName(std::string name) { return {LookupBy::Name, std::move(name)}; }
inline Lookup ByType() { return {LookupBy::Type, {}}; }

struct CollaboratorInfo {
    std::string field;
    Lookup lookup;
    LookupWhen when = LookupWhen::FirstFrame;
    Need need = Need::Required;
    // The component type the handle holds, by its description; empty for a scene object.
    std::string componentType;
    // Whether a component type is (or derives from) the one the handle holds, for content
    // checks that have no instance; null for a scene object.
    bool (*acceptsType)(const TypeInfo&) = nullptr;
    bool (*isEmpty)(const Behaviour&, const CollaboratorInfo&) = nullptr;
    // Looks the collaborator up and stores it (or an empty handle).
    void (*fill)(Behaviour&, const CollaboratorInfo&) = nullptr;
    // The pointer to the handle member, kept as bytes that `isEmpty` and `fill` read back
    // as their own type: one plain call per check, which runs before every frame hook of a
    // behaviour that keeps a collaborator up.
    alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)] = {};
};

}  // namespace cid
