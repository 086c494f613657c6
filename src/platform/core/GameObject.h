#pragma once
// A scene object: name, tag, render layer, active flag, placement and components.
// Owned by its world; reached from elsewhere through Handle<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Trackable.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace cid {

class World;

class GameObject : public Trackable {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Marked for removal at the end of this frame.
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }

    // Set by colliders, so that moving this object tells the physics world.
    void SetHasColliders(bool has) { hasColliders_ = has; }
    bool hasColliders() const { return hasColliders_; }
    // Set by the render registry while a renderer of this object is filed as still,
    // so that moving it, or changing its layer, tells the render module.
    void SetHasStillRenderers(bool has) { hasStillRenderers_ = has; }
    bool hasStillRenderers() const { return hasStillRenderers_; }

    // Adds a component now; on an object active in the scene it gets awake and
    // enabled before this returns.
    template <typename T>
    T& AddComponent() {
        auto owned = std::make_unique<T>();
        T& c = *owned;
        Attach(std::move(owned), TypeOf<T>());
        return c;
    }
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every behaviour of this object that has one.
    // Returns false when none had it.
    bool SendMessage(std::string_view method, const MethodArgument& arg = {});

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    void Attach(std::unique_ptr<Component> component, const TypeInfo& type);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool created_ = false;        // creation hooks have run (or the object is inactive)
    bool hasColliders_ = false;
    bool hasStillRenderers_ = false;
    bool erasing_ = false;
    std::uint32_t order_ = 0;     // position in scene order, for lookups
    std::uint32_t objectSlot_ = 0, nameSlot_ = 0, tagSlot_ = 0;  // positions in the world's indices
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace cid
