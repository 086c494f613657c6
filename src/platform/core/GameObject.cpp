/*
 * Applies changes to a scene object and reports them to its world. The setters return early when
 * the value stays the same; otherwise they store the new value before calling the world, so the
 * world's handler already reads the new state. Both ways of adding a component end in Attach.
 */
#include "platform/core/GameObject.h"

#include <utility>

#include "platform/core/World.h"

namespace cid {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    world_.OnNameChanged(*this, old);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    world_.OnTagChanged(*this, old);
}

void GameObject::SetLayer(int layer) {
    // Layers stay within 0 to 31, so 40 is stored as 31 and -3 as 0.
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    if (hasStillRenderers_) world_.OnTransformChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnActiveChanged(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto owned = type.create();
    Component* c = owned.get();
    Attach(std::move(owned), type);
    return c;
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->object_ = this;
    component->type_ = &type;
    // The reference is taken before the move empties the pointer; it stays good when the vector
    // grows, since only the pointers move.
    Component& c = *component;
    components_.push_back(std::move(component));
    world_.OnComponentAdded(*this, c);
}

bool GameObject::SendMessage(std::string_view method, const MethodArgument& arg) {
    bool found = false;
    // Index loop: an operation may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (const MethodInfo* m = c.type().FindMethod(method)) {
            found = true;
            m->call(c, arg);
        }
    }
    return found;
}

}  // namespace cid
