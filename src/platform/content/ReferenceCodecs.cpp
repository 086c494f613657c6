// References: to objects of the same file, to components on them, and to templates.

#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ModelRef.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/ParseContext.h"
#include "platform/content/TemplateRef.h"
#include "platform/content/YamlScalars.h"
#include "platform/core/GameObject.h"

namespace cid {
namespace {

using yaml_scalars::Describe;

// Parse leaves a request behind instead of an object, since the name may belong to an object
// further down the file. Apply runs later, when the value's target has been filled in and the
// context can turn that description into the live object.
class ObjectRefCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "object"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        // An explicit null is a valid "no object": it files no request, so nothing is looked up
        // for it later.
        if (node.IsNull()) {
            out.data = ObjectRefValue{};
            return true;
        }
        if (!node.IsScalar())
            return context.Fail(node, fmt::format("expected an object's name or path, got {}", Describe(node)));
        out.data = context.ReferToObject(node.Scalar(), ParseContext::LineOf(node));
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext& context) const override {
        const auto& ref = std::get<ObjectRefValue>(value.data);
        // A reference without a target becomes a null handle, not an error; a name that finds
        // nothing has to be reported before this point.
        GameObject* o = ref.target ? context.ObjectFor(ref.target) : nullptr;
        *static_cast<Handle<GameObject>*>(member) = Handle<GameObject>(o);
    }
};

// Unlike an object, a template is looked up while parsing, so an unknown name fails at once, at
// the line of the node.
class TemplateRefCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "template"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        if (node.IsNull()) {
            out.data = TemplateRefValue{};
            return true;
        }
        if (!node.IsScalar())
            return context.Fail(node, fmt::format("expected a template's name, got {}", Describe(node)));
        // FindTemplate also notes the use with its line when it succeeds, so this call does more
        // than fetch the pointer.
        const ObjectTemplate* t = context.FindTemplate(node.Scalar(), ParseContext::LineOf(node));
        if (!t) return context.Fail(node, fmt::format("no template named \"{}\"", node.Scalar()));
        out.data = TemplateRefValue{t};
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<TemplateRef*>(member) = TemplateRef(std::get<TemplateRefValue>(value.data).target);
    }
};

class ModelRefCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "model"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        if (node.IsNull()) {
            out.data = ModelRefValue{};
            return true;
        }
        if (!node.IsScalar()) return context.Fail(node, fmt::format("expected a model's name, got {}", Describe(node)));
        std::string error;
        // The reason for a failed lookup comes back in `error` and is reported as it stands; with
        // no model lookup set, FindModel supplies the text itself.
        const Model* m = context.FindModel(node.Scalar(), error);
        if (!m) return context.Fail(node, error);
        out.data = ModelRefValue{m};
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<ModelRef*>(member) = ModelRef(std::get<ModelRefValue>(value.data).target);
    }
};

}  // namespace

namespace content_detail {

// A type without a throwPointer counts as no match; the test also keeps a null function pointer
// from reaching `catches`.
bool ThrowsSubtypeOf(const TypeInfo& candidate, bool (*catches)(void (*thrower)())) {
    return candidate.throwPointer && catches(candidate.throwPointer);
}

// Accepts two forms: a plain name such as `Player`, or a map with `object` and optionally
// `component` to pick one type on it. Both end as an object request whose check looks for a
// suitable component, so a missing component is reported when the file is complete, not when the
// field is applied.
bool ParseComponentRef(const YAML::Node& node, FieldValue& out, ParseContext& context, ComponentTypeTest isWanted,
                       std::string_view typeName) {
    if (node.IsNull()) {
        out.data = ObjectRefValue{};
        return true;
    }
    // yaml-cpp's Node assignment writes through to the node assigned to: keep copies.
    std::optional<YAML::Node> objectNode;
    // Stays null unless the map names a type; null means that the first component passing isWanted
    // will do.
    const TypeInfo* named = nullptr;
    if (node.IsMap()) {
        // Fail returns false, so a bad entry clears this and the loop goes on, which reports the
        // other bad entries in the same pass.
        bool ok = true;
        for (const auto& entry : node) {
            const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : std::string();
            // The `!objectNode` test sends a second `object` key to the last branch, where it is
            // reported as a repeat. A key that is not a scalar became an empty string above and
            // ends there too.
            if (key == "object" && !objectNode) {
                objectNode.emplace(entry.second);
            } else if (key == "component" && !named) {
                named = entry.second.IsScalar() ? TypeRegistry::Find(entry.second.Scalar()) : nullptr;
                if (!named)
                    ok = context.Fail(entry.second,
                                      fmt::format("unknown component type {}", Describe(entry.second)));
                else if (!isWanted(*named))
                    ok = context.Fail(entry.second, fmt::format("{} is not a {}", named->name, typeName));
            } else {
                ok = context.Fail(entry.first, fmt::format("a component reference has \"object\" and \"component\" "
                                                           "once each, not \"{}\"",
                                                           key));
            }
        }
        if (!ok) return false;
        if (!objectNode) return context.Fail(node, "a component reference needs \"object\"");
    } else {
        objectNode.emplace(node);
    }
    if (!objectNode->IsScalar())
        return context.Fail(*objectNode, fmt::format("expected the name or path of an object with a {}, got {}",
                                                     typeName, Describe(*objectNode)));
    std::string wanted(typeName);
    // The check runs after this call has returned, so it captures by value; `wanted` is an own
    // copy of the text that the typeName view points to.
    ObjectCheck check = [isWanted, named, wanted](const ObjectDesc& found, std::string& error) {
        // A named type must match exactly, so a component of a type derived from it does not
        // count. Without a name, isWanted decides. Entries without a type are skipped.
        for (const ComponentDesc& c : found.components)
            if (c.type && (named ? c.type == named : isWanted(*c.type))) return true;
        error = fmt::format("\"{}\" has no {}", found.name, named ? named->name : wanted);
        return false;
    };
    ObjectRefValue ref = context.ReferToObject(objectNode->Scalar(), ParseContext::LineOf(*objectNode), std::move(check));
    // Kept in the value so that ReferencedComponent later picks the same type that the check asked
    // for.
    ref.component = named;
    out.data = ref;
    return true;
}

// Finds the live component for a parsed reference: the first one, in the object's own order, that
// has the named type (if there is one) and passes isWanted. The result is nullptr when the
// reference is empty, when the object has no live counterpart, or when nothing matches. The
// pointer is borrowed from the object.
Component* ReferencedComponent(const FieldValue& value, const ResolveContext& context,
                               bool (*isWanted)(const Component&)) {
    const auto& ref = std::get<ObjectRefValue>(value.data);
    const GameObject* o = ref.target ? context.ObjectFor(ref.target) : nullptr;
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if ((!ref.component || &c->type() == ref.component) && isWanted(*c)) return c.get();
    return nullptr;
}

}  // namespace content_detail

// The codec has no state, so one instance, built on the first call, serves all fields of this
// type; callers may keep the reference.
const FieldCodec& CodecOf<Handle<GameObject>>::Get() {
    static const ObjectRefCodec codec;
    return codec;
}

const FieldCodec& CodecOf<ModelRef>::Get() {
    static const ModelRefCodec codec;
    return codec;
}

const FieldCodec& CodecOf<TemplateRef>::Get() {
    static const TemplateRefCodec codec;
    return codec;
}

}  // namespace cid
