/*
 * Keeps one process-wide table of component type descriptions, as a list and as a map by name.
 * TypeOf calls Add when it first makes a description, and the position in the list becomes the
 * type's index; Register then makes it findable by name. The table only points at the
 * descriptions.
 */
#include "platform/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"

namespace cid {
namespace {

struct Registry {
    std::vector<TypeInfo*> all;
    std::unordered_map<std::string_view, TypeInfo*> byName;
};

Registry& TheRegistry() {
    // Built on the first call, so registrations made by static initialisers in other files find it
    // ready in whatever order they run.
    static Registry registry;
    return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const MethodInfo& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const std::vector<TypeInfo*>& TypeRegistry::All() { return TheRegistry().all; }

void TypeRegistry::Add(TypeInfo& info) {
    auto& r = TheRegistry();
    info.index = static_cast<std::uint32_t>(r.all.size());
    r.all.push_back(&info);
}

bool TypeRegistry::Register(TypeInfo& info) {
    // The key is a view into info.name, so that string must not change afterwards. The first type
    // under a name keeps it.
    auto [it, inserted] = TheRegistry().byName.emplace(info.name, &info);
    if (!inserted && it->second != &info) Log::Errorf("two component types are registered as \"{}\"", info.name);
    return inserted;
}

namespace detail {

std::string DemangledName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : t.name();
    // Drop namespaces: content names types by their class name.
    const auto colon = full.rfind("::");
    // "a::b::Door" has its last "::" at 4, so the text from 6 on, "Door", is returned.
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace detail

}  // namespace cid
