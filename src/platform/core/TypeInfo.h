#pragma once
// Run-time description of a component type: its name, how to make one, which hooks it
// overrides, its editor fields and its named operations. One per type, made on first
// use; types registered by name can be created from content files.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/HookMask.h"

namespace cid {

class Component;
class Behaviour;
class Collider;

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(const Component&) = nullptr;
    // The component as the declaring type's object, which its fields are relative to.
    void* (*self)(Component&) = nullptr;
    // Throws a null pointer of this type: `catch (const Base*)` then tells, without an
    // instance, whether it derives from Base (content checks component references).
    void (*throwPointer)() = nullptr;
    HookMask hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The objects its behaviours look up; the runtime fills them.
    std::vector<CollaboratorInfo> collaborators;
    // Some collaborator is looked up again before every frame hook while empty.
    bool refillsWhileEmpty = false;
    // Index among all types, for per-type lookup tables.
    std::uint32_t index = 0;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<TypeInfo*>& All();
    static void Add(TypeInfo& info);
    static bool Register(TypeInfo& info);
};

namespace detail {

template <typename T>
concept HasFieldDeclaration = requires(FieldSet<T>& f) { T::DeclareFields(f); };

// A hook counts as overridden when the name found from T is not the base's own
// (an inaccessible override is found as T's, so it counts too).
#define CID_HOOK_OVERRIDDEN(T, fn, Sig) \
    (!requires { &T::fn; } || !std::is_same_v<decltype(&T::fn), Sig>)

template <typename T>
constexpr HookMask ComputeHookMask();

std::string DemangledName(const std::type_info& t);

template <typename T>
TypeInfo MakeTypeInfo() {
    TypeInfo info;
    info.cppType = &typeid(T);
    info.name = DemangledName(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    info.throwPointer = [] { throw static_cast<T*>(nullptr); };
    info.hooks = ComputeHookMask<T>();
    if constexpr (HasFieldDeclaration<T>) {
        FieldSet<T> set(info.fields, info.methods, &info.collaborators);
        T::DeclareFields(set);
    }
    for (const CollaboratorInfo& c : info.collaborators)
        if (c.when == LookupWhen::WhileEmpty) info.refillsWhileEmpty = true;
    if (info.refillsWhileEmpty) info.hooks |= kHookUpdate;
    return info;
}

}  // namespace detail

// The description of T, made on first use.
template <typename T>
TypeInfo& TypeOf() {
    static TypeInfo& info = [] () -> TypeInfo& {
        static TypeInfo made = detail::MakeTypeInfo<T>();
        TypeRegistry::Add(made);
        return made;
    }();
    return info;
}

// Makes a type creatable from content files under `name`.
template <typename T>
bool RegisterComponentType(std::string_view name) {
    TypeInfo& info = TypeOf<T>();
    info.name = std::string(name);
    return TypeRegistry::Register(info);
}

}  // namespace cid

#define CID_CONCAT_INNER(a, b) a##b
#define CID_CONCAT(a, b) CID_CONCAT_INNER(a, b)
// Registers a component type under its class name; place in the type's .cpp file.
#define CID_REGISTER_COMPONENT(Type) \
    static const bool CID_CONCAT(cidRegistered_, __LINE__) = ::cid::RegisterComponentType<Type>(#Type)
