#pragma once
// Object trees as read from content files: the objects of a scene, and object
// templates that are copied at run time.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/FieldValue.h"
#include "platform/content/FieldValues.h"

namespace cid {

struct TypeInfo;
struct FieldInfo;
struct ObjectTemplate;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    FieldValues values;
    int line = 0;
    bool enabled = true;
    // The template a placed copy took this component from; its lines are that
    // template's. nullptr: written in the file that holds it.
    const ObjectTemplate* fromTemplate = nullptr;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<ObjectDesc>> children;
    int line = 0;
};

// The line of the object's file to report a value of one of its components at (the
// component's line for `line` 0): a component copied from a template has the
// template's lines, so the line that places the copy stands for it.
inline int ReportLine(const ObjectDesc& object, const ComponentDesc& component, int line = 0) {
    if (component.fromTemplate) return object.line;
    return line ? line : component.line;
}

struct ObjectTemplate {
    std::string name;
    std::string file;
    std::unique_ptr<ObjectDesc> root;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<std::unique_ptr<ObjectDesc>> roots;
};

}  // namespace cid
