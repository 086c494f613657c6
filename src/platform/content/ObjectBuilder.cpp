/*
 * Turns descriptions into live objects in three passes. BuildUnborn walks the tree, creates the
 * objects with their components and notes both in a BuildMap; ApplyFields then writes the field
 * values; World::Birth on the roots comes last. A field may refer to an object anywhere in the
 * tree, so the map has to be complete before the first value is applied.
 */
#include "platform/content/ObjectBuilder.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content/FieldCodec.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/World.h"

namespace cid {
namespace {

class BuildMap final : public ResolveContext {
public:
    // Gives nullptr for a description not built through this map, so references resolve only
    // within one copy or one scene.
    GameObject* ObjectFor(const ObjectDesc* desc) const override {
        auto it = built.find(desc);
        return it == built.end() ? nullptr : it->second;
    }
    std::unordered_map<const ObjectDesc*, GameObject*> built;
    std::vector<std::pair<Component*, const ComponentDesc*>> components;
};

GameObject& BuildUnborn(World& world, const ObjectDesc& desc, Transform* parent, std::string name, BuildMap& map) {
    GameObject& o = world.CreateObjectUnborn(std::move(name), parent);
    o.SetTag(desc.tag);
    o.SetLayer(desc.layer);
    o.SetActive(desc.active);
    Transform& t = o.transform();
    t.SetLocalPosition(desc.position);
    t.SetLocalRotation(desc.rotation);
    t.SetLocalScale(desc.scale);
    // Keyed by the description's address: the descriptions must stay where they are while the map
    // is in use.
    map.built.emplace(&desc, &o);
    for (const ComponentDesc& cd : desc.components)
        if (Component* c = o.AddComponent(*cd.type)) {
            if (!cd.enabled) static_cast<Behaviour*>(c)->SetEnabled(false);
            map.components.emplace_back(c, &cd);
        }
    for (const auto& child : desc.children) BuildUnborn(world, *child, &t, child->name, map);
    return o;
}

void ApplyFields(const BuildMap& map) {
    for (const auto& [component, desc] : map.components) {
        void* self = component->type().self(*component);
        for (const auto& [field, value] : desc->values) field->codec->Apply(field->member(self), value, map);
    }
}

}  // namespace

GameObject* ObjectBuilder::Instantiate(World& world, const ObjectTemplate& source, const glm::vec3* position,
                                       const glm::quat* rotation, Transform* parent) {
    if (!source.root) return nullptr;
    BuildMap map;
    GameObject& root = BuildUnborn(world, *source.root, parent, source.root->name + kCloneSuffix, map);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    ApplyFields(map);
    // A creation hook may destroy the object, so the result is read back through a handle and can
    // be nullptr.
    Handle<GameObject> alive(root);
    world.Birth(root);
    return alive.get();
}

void ObjectBuilder::BuildScene(World& world, const SceneDesc& scene) {
    // One map for the whole scene lets a field under one root refer to an object under another.
    BuildMap map;
    std::vector<Handle<GameObject>> roots;
    for (const auto& desc : scene.roots) roots.emplace_back(BuildUnborn(world, *desc, nullptr, desc->name, map));
    ApplyFields(map);
    // The hooks of an earlier root may have destroyed a later one, which is then skipped.
    for (const Handle<GameObject>& r : roots)
        if (GameObject* o = r.get()) world.Birth(*o);
}

}  // namespace cid
