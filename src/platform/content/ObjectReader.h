#pragma once
// Reads the objects of one content file: objects written out with their components
// and children, and placed copies of templates (`instance: Name`) with overrides of
// the copy's fields and children. A placed copy becomes plain objects of the file, so
// whatever builds the file sees no difference.

#include <functional>
#include <string>
#include <string_view>

#include "platform/content/ObjectCopy.h"

namespace YAML {
class Node;
}

namespace cid {

class ParseContext;
struct ComponentDesc;
struct ObjectDesc;
struct ObjectTemplate;

// The template a file places, read in full; nullptr with the reason in `error`
// (no such template, a loop of templates placing each other, a template with problems).
using InstanceSource = std::function<const ObjectTemplate*(std::string_view name, std::string& error)>;

class ObjectReader {
public:
    ObjectReader(ParseContext& context, InstanceSource instances);

    // `fixedName`: a template's root object, named by the file's `template` key.
    bool ReadObject(const YAML::Node& node, ObjectDesc& out, const std::string* fixedName = nullptr);

private:
    // The template being placed, for messages that name its file and lines.
    struct Placed {
        const ObjectTemplate* source = nullptr;
        CopyOrigins origins;
        bool templateRoot = false;  // the copy is the root of a template file
    };

    bool ReadComponent(const YAML::Node& node, ComponentDesc& out);
    // name, tag, layer, active, position, rotation, scale and components (added after
    // those the object has). False when the key is none of them.
    bool IsCommonKey(std::string_view key) const;
    bool ReadCommonKey(const std::string& key, const YAML::Node& value, ObjectDesc& out);
    bool ReadInstance(const YAML::Node& node, ObjectDesc& out, const std::string* fixedName);
    // The keys of a placed copy (`ownKey` "instance") or of a child override (`ownKey`
    // "path") applied to `target`, which `path` names within the copy.
    bool Override(const YAML::Node& node, ObjectDesc& target, const Placed& placed, std::string_view ownKey,
                  const std::string& path);
    bool OverrideFields(const YAML::Node& node, ObjectDesc& target, const Placed& placed, const std::string& path);
    bool OverrideChildren(const YAML::Node& node, ObjectDesc& target, const Placed& placed, const std::string& path);
    // `"Status/Level Bar" of template "Main Canvas" (templates/MainCanvas.yaml:12)`.
    std::string Describe(const ObjectDesc& target, const Placed& placed, const std::string& path) const;

    ParseContext& context_;
    InstanceSource instances_;
};

}  // namespace cid
