#pragma once
// Builds live objects from object trees read from content: scene loads and copies of
// templates. The whole tree is built and its fields set before any creation hook runs.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/ObjectBuilder.h"

namespace cid {

class World;
class GameObject;
class Transform;
struct ObjectTemplate;
struct SceneDesc;

class ObjectBuilder {
public:
    // A copy of `source` named with the suffix "(Clone)", at the given placement (or
    // the template's own when null), under `parent`.
    static GameObject* Instantiate(World& world, const ObjectTemplate& source, const glm::vec3* position,
                                   const glm::quat* rotation, Transform* parent);
    // Creates every object of a scene, then runs their creation hooks.
    static void BuildScene(World& world, const SceneDesc& scene);

    static constexpr const char* kCloneSuffix = "(Clone)";
};

// A copy of a template, named with the suffix "(Clone)", at the template's own
// placement or at `position` and `rotation`, under `parent`.
inline GameObject* Instantiate(World& world, const ObjectTemplate& source, Transform* parent = nullptr) {
    return ObjectBuilder::Instantiate(world, source, nullptr, nullptr, parent);
}
inline GameObject* Instantiate(World& world, const ObjectTemplate& source, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr) {
    return ObjectBuilder::Instantiate(world, source, &position, &rotation, parent);
}

}  // namespace cid
