#pragma once
// A part of a scene object. Owned by its object; reached from elsewhere through
// Handle<T>. Every component type derives from Behaviour, which adds the hooks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Trackable.h"

namespace cid {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Trackable {
public:
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    // Shortcuts to the object's own lookups.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t typeSlot_ = 0;  // position in the world's list of this type
};

}  // namespace cid
