#pragma once
// Editor fields and named operations of a component type, declared once in the class:
//
//   static void DeclareFields(FieldSet<Door>& f) {
//       f.Add("openSpeed", &Door::openSpeed).Add("target", &Door::target);
//       f.Method("Open", &Door::Open);
//   }
//
// A field's default is the member's value after construction. Content files set
// fields by these names; animation events and buttons call operations by name.
//
// The file that defines DeclareFields includes "platform/content/FieldCodecs.h", which
// knows how content sets every field type (without it, CodecOf<M> is incomplete).
//
// The objects a behaviour looks up are declared here too (Collaborators.h):
//
//       f.Find("player", &Door::player, ByTag(kPlayerTag), LookupWhen::FirstFrame);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Collaborator.h"
#include "platform/core/Handle.h"

namespace cid {

class Component;
class FieldCodec;

template <typename M>
struct CodecOf;

struct FieldInfo {
    std::string name;
    const FieldCodec* codec;
    // From a pointer to the declaring object (a T*, as void*) to the member.
    std::function<void*(void*)> member;
};

struct MethodArgument {
    enum class Kind { None, Int, Float, String, Bool };
    Kind kind = Kind::None;
    long long i = 0;
    double f = 0;
    std::string s;
    bool b = false;
};

// An operation reachable by name, with at most one argument.
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArgument&)> call;
    // What the operation takes, so content can check the arguments it passes.
    MethodArgument::Kind parameter = MethodArgument::Kind::None;
};

template <typename T>
class FieldSet {
public:
    FieldSet(std::vector<FieldInfo>& fields, std::vector<MethodInfo>& methods,
             std::vector<CollaboratorInfo>* collaborators = nullptr)
        : fields_(fields), methods_(methods), collaborators_(collaborators) {}

    template <typename M, typename C>
    FieldSet& Add(std::string_view name, M C::*member) {
        fields_.push_back({std::string(name), &CodecOf<M>::Get(),
                           [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }

    template <typename C>
    FieldSet& Method(std::string_view name, void (C::*fn)()) {
        methods_.push_back({std::string(name),
                            [fn](Component& c, const MethodArgument&) { (static_cast<T&>(c).*fn)(); },
                            MethodArgument::Kind::None});
        return *this;
    }
    template <typename C>
    FieldSet& Method(std::string_view name, void (C::*fn)(int)) {
        methods_.push_back({std::string(name), [fn](Component& c, const MethodArgument& a) {
                                (static_cast<T&>(c).*fn)(static_cast<int>(a.i));
                            }, MethodArgument::Kind::Int});
        return *this;
    }
    template <typename C>
    FieldSet& Method(std::string_view name, void (C::*fn)(float)) {
        methods_.push_back({std::string(name), [fn](Component& c, const MethodArgument& a) {
                                (static_cast<T&>(c).*fn)(static_cast<float>(a.f));
                            }, MethodArgument::Kind::Float});
        return *this;
    }
    template <typename C>
    FieldSet& Method(std::string_view name, void (C::*fn)(bool)) {
        methods_.push_back({std::string(name),
                            [fn](Component& c, const MethodArgument& a) { (static_cast<T&>(c).*fn)(a.b); },
                            MethodArgument::Kind::Bool});
        return *this;
    }
    template <typename C>
    FieldSet& Method(std::string_view name, void (C::*fn)(const std::string&)) {
        methods_.push_back({std::string(name),
                            [fn](Component& c, const MethodArgument& a) { (static_cast<T&>(c).*fn)(a.s); },
                            MethodArgument::Kind::String});
        return *this;
    }

    // A scene object or component the runtime looks up and stores in `member`; defined in
    // Collaborators.h, which a file declaring one includes.
    template <typename M, typename C>
    FieldSet& Find(std::string_view field, Handle<M> C::*member, Lookup lookup, LookupWhen when,
                   Need need = Need::Required);

private:
    std::vector<FieldInfo>& fields_;
    std::vector<MethodInfo>& methods_;
    std::vector<CollaboratorInfo>* collaborators_;
};

}  // namespace cid
