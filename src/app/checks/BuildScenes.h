#pragma once
// What each scene of the build list holds, for the checks of `cidadela --validate`: the
// scene's own objects, and every component of them and of the templates they refer to
// (the avatar a spawner makes, a button the bar adds), each with the file it was read
// from. Scenes that did not load are left out; their files' problems are told already.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ObjectTemplate.h"

namespace cid {

class ContentLibrary;
struct TypeInfo;

class BuildScenes {
public:
    struct Component {
        const ObjectDesc* object = nullptr;
        const ComponentDesc* component = nullptr;
        const std::string* file = nullptr;

        bool Is(const TypeInfo& type) const { return component->type == &type; }
        // The value the file gives the field, or nullptr when it keeps the class's own.
        const FieldValue* Value(std::string_view field) const;
        // The line to report the component, or one of its values, at.
        int Line(const FieldValue* value = nullptr) const;
    };

    struct Scene {
        const SceneDesc* desc = nullptr;
        std::vector<const ObjectDesc*> objects;  // the scene's own, in file order
        std::vector<Component> components;       // of its objects, then of its templates
    };

    explicit BuildScenes(const ContentLibrary& library);

    const std::vector<Scene>& scenes() const { return scenes_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    bool InBuild(std::string_view scene) const;
    // The build list for messages: "Title, City, ...".
    std::string BuildListText() const;

private:
    std::vector<Scene> scenes_;
    std::vector<std::string> buildList_;
};

}  // namespace cid
