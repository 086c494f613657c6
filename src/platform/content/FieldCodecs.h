#pragma once
// The codec of every editor field type: CodecFor<M>() for a member of type M.
//
//   bool, integers (range-checked), float, double, std::string
//   glm::vec2/vec3/vec4 as [x, y, ...]; glm::quat as Euler degrees [x, y, z]
//   Color as [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"
//   enums as whole numbers, or by name when EnumNames<E> is specialised
//   Handle<GameObject>: an object of the same file, by name or path
//   Handle<T> for a component type T: an object with a T, or {object: ..., component: Type}
//   TemplateRef: a template by name; ModelRef: a model by name;
//   ModelPointRef: {model: Name, name: point}; EventBinding: a list of {target, method, argument}
//   std::vector<X> of any of these; records (structs with DeclareFields) as maps
//
// Included by every file that defines a DeclareFields (see Fields.h). Kept free of
// yaml-cpp and of the object model: the work is done in .cpp files.

#include <concepts>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/fwd.hpp>

#include "platform/content/EnumNames.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace cid {

struct Color;
class TemplateRef;
class ModelRef;
struct ModelPointRef;
struct EventBinding;

template <typename M>
struct CodecOf {
    static_assert(!sizeof(M*), "this field type cannot be set from content files");
};

template <typename M>
const FieldCodec& CodecFor() {
    return CodecOf<M>::Get();
}

#define CID_FIXED_CODEC(Type)                  \
    template <>                                \
    struct CodecOf<Type> {                     \
        static const FieldCodec& Get();        \
    }
CID_FIXED_CODEC(bool);
CID_FIXED_CODEC(float);
CID_FIXED_CODEC(double);
CID_FIXED_CODEC(std::string);
CID_FIXED_CODEC(glm::vec2);
CID_FIXED_CODEC(glm::vec3);
CID_FIXED_CODEC(glm::vec4);
CID_FIXED_CODEC(glm::quat);
CID_FIXED_CODEC(Color);
CID_FIXED_CODEC(TemplateRef);
CID_FIXED_CODEC(ModelRef);
CID_FIXED_CODEC(ModelPointRef);
CID_FIXED_CODEC(EventBinding);
CID_FIXED_CODEC(Handle<GameObject>);
#undef CID_FIXED_CODEC

namespace content_detail {

bool ParseInteger(const YAML::Node& node, FieldValue& out, ParseContext& context, long long min, long long max,
                  std::string_view typeName);
bool ParseEnum(const YAML::Node& node, FieldValue& out, ParseContext& context, std::span<const std::string_view> names,
               long long min, long long max);
bool ParseList(const YAML::Node& node, FieldValue& out, ParseContext& context, const FieldCodec& element);
bool ParseRecord(const YAML::Node& node, FieldValue& out, ParseContext& context, const std::vector<FieldInfo>& fields,
                 std::string_view typeName);
void ApplyRecord(void* record, const FieldValue& value, const ResolveContext& context,
                 const std::vector<FieldInfo>& fields);

// Whether a component type is a T, told without an instance.
using ComponentTypeTest = bool (*)(const TypeInfo& candidate);
bool ParseComponentRef(const YAML::Node& node, FieldValue& out, ParseContext& context, ComponentTypeTest isWanted,
                       std::string_view typeName);
Component* ReferencedComponent(const FieldValue& value, const ResolveContext& context,
                               bool (*isWanted)(const Component&));
bool ThrowsSubtypeOf(const TypeInfo& candidate, bool (*catches)(void (*thrower)()));
std::string ReadableTypeName(const std::type_info& type);

template <typename T>
bool Catches(void (*thrower)()) {
    try {
        thrower();
    } catch (const T*) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace content_detail

template <std::integral M>
class IntegerCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "whole number"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        constexpr long long kMax = std::numeric_limits<M>::max() > static_cast<unsigned long long>(
                                                                       std::numeric_limits<long long>::max())
                                       ? std::numeric_limits<long long>::max()
                                       : static_cast<long long>(std::numeric_limits<M>::max());
        return content_detail::ParseInteger(node, out, context, static_cast<long long>(std::numeric_limits<M>::min()),
                                            kMax, TypeName());
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<M*>(member) = static_cast<M>(std::get<long long>(value.data));
    }
};

template <std::integral M>
struct CodecOf<M> {
    static const FieldCodec& Get() {
        static const IntegerCodec<M> codec;
        return codec;
    }
};

template <typename E>
concept NamedEnum = requires { EnumNames<E>::names.size(); };

template <typename E>
    requires std::is_enum_v<E>
class EnumCodec final : public FieldCodec {
public:
    EnumCodec() {
        if constexpr (NamedEnum<E>)
            for (std::string_view n : EnumNames<E>::names) names_.push_back(n);
    }
    std::string_view TypeName() const override { return names_.empty() ? "whole number" : "name"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        using U = std::underlying_type_t<E>;
        const long long max = names_.empty() ? static_cast<long long>(std::numeric_limits<U>::max())
                                             : static_cast<long long>(names_.size()) - 1;
        const long long min = names_.empty() ? static_cast<long long>(std::numeric_limits<U>::min()) : 0;
        return content_detail::ParseEnum(node, out, context, names_, min, max);
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<E*>(member) = static_cast<E>(std::get<long long>(value.data));
    }

private:
    std::vector<std::string_view> names_;
};

template <typename E>
    requires std::is_enum_v<E>
struct CodecOf<E> {
    static const FieldCodec& Get() {
        static const EnumCodec<E> codec;
        return codec;
    }
};

template <typename X>
class ListCodec final : public FieldCodec {
public:
    // The element codec is taken lazily: a record may hold a list of its own type.
    std::string_view TypeName() const override { return "list"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        return content_detail::ParseList(node, out, context, CodecFor<X>());
    }
    // Not inlined: GCC would otherwise guess the element codec to be this one, inline it
    // into itself and warn about a list written over an element (lists of templates).
    [[gnu::noinline]] void Apply(void* member, const FieldValue& value, const ResolveContext& context) const override {
        const FieldCodec& element = CodecFor<X>();
        const auto& items = std::get<FieldList>(value.data);
        std::vector<X> list;
        list.reserve(items.size());
        for (const FieldValue& item : items) {
            X x{};
            element.Apply(&x, item, context);
            list.push_back(std::move(x));
        }
        *static_cast<std::vector<X>*>(member) = std::move(list);
    }
};

template <typename X>
struct CodecOf<std::vector<X>> {
    static const FieldCodec& Get() {
        static const ListCodec<X> codec;
        return codec;
    }
};

// A plain struct whose fields content sets, declared like a component's.
template <typename S>
concept FieldRecord = std::is_class_v<S> && !std::derived_from<S, Component> &&
                      requires(FieldSet<S>& f) { S::DeclareFields(f); };

template <FieldRecord S>
class RecordCodec final : public FieldCodec {
public:
    RecordCodec() : name_(content_detail::ReadableTypeName(typeid(S))) {
        FieldSet<S> set(fields_, methods_);
        S::DeclareFields(set);
    }
    std::string_view TypeName() const override { return name_; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        return content_detail::ParseRecord(node, out, context, fields_, name_);
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext& context) const override {
        content_detail::ApplyRecord(member, value, context, fields_);
    }

private:
    std::string name_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

template <FieldRecord S>
struct CodecOf<S> {
    static const FieldCodec& Get() {
        static const RecordCodec<S> codec;
        return codec;
    }
};

template <typename T>
    requires std::derived_from<T, Component>
class ComponentRefCodec final : public FieldCodec {
public:
    ComponentRefCodec() : name_(content_detail::ReadableTypeName(typeid(T))) {}
    std::string_view TypeName() const override { return name_; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        return content_detail::ParseComponentRef(node, out, context, &IsWanted, name_);
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext& context) const override {
        Component* c = content_detail::ReferencedComponent(value, context, &IsInstance);
        *static_cast<Handle<T>*>(member) = Handle<T>(c ? dynamic_cast<T*>(c) : nullptr);
    }

private:
    static bool IsWanted(const TypeInfo& candidate) {
        return content_detail::ThrowsSubtypeOf(candidate, &content_detail::Catches<T>);
    }
    static bool IsInstance(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }

    std::string name_;
};

template <typename T>
    requires std::derived_from<T, Component>
struct CodecOf<Handle<T>> {
    static const FieldCodec& Get() {
        static const ComponentRefCodec<T> codec;
        return codec;
    }
};

}  // namespace cid
