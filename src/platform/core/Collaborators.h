#pragma once
// Declaring the objects a behaviour looks up, in its DeclareFields:
//
//   f.Find("buttonsManager", &ActionZone::buttonsManager, ByName(kCommandButtons), LookupWhen::FirstFrame)
//    .Find("player", &FollowPlayer::player, ByTag(kPlayerTag), LookupWhen::WhileEmpty);
//
// By tag or name the handle takes the first active object with it (or that object's
// component of the handle's type); by type, the first active component of that type in
// scene order. A lookup that finds nothing leaves the handle empty.

#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/core/Fields.h"
#include "platform/core/World.h"

namespace cid {

// Looks up every declared collaborator of `b` whose hook is `when` (the first frame also
// takes the ones looked up while empty).
void FillCollaborators(Behaviour& b, LookupWhen when);
// Looks up again the collaborators of `b` kept up while empty, those that are empty.
void RefillEmptyCollaborators(Behaviour& b);

namespace detail {

// The handle member of `b` that `c` describes; T declared it, as a member of C.
template <typename T, typename M, typename C>
Handle<M>& CollaboratorMember(Behaviour& b, const CollaboratorInfo& c) {
    Handle<M> C::*member = nullptr;
    std::memcpy(&member, c.member, sizeof member);
    return static_cast<T&>(b).*member;
}

template <typename M>
M* LookUpCollaborator(World& world, const Lookup& lookup) {
    GameObject* found = nullptr;
    if (lookup.by == LookupBy::Tag) {
        found = world.FindWithTag(lookup.key);
    } else if (lookup.by == LookupBy::Name) {
        found = world.Find(lookup.key);
    } else if constexpr (!std::is_same_v<M, GameObject>) {
        return world.FindObjectOfType<M>();
    }
    if constexpr (std::is_same_v<M, GameObject>) {
        return found;
    } else {
        return found ? found->GetComponent<M>() : nullptr;
    }
}

}  // namespace detail

template <typename T>
template <typename M, typename C>
FieldSet<T>& FieldSet<T>::Find(std::string_view field, Handle<M> C::*member, Lookup lookup, LookupWhen when,
                               Need need) {
    if (!collaborators_) return *this;
    CollaboratorInfo info;
    info.field = std::string(field);
    info.lookup = std::move(lookup);
    info.when = when;
    info.need = need;
    static_assert(sizeof member <= sizeof info.member && std::is_trivially_copyable_v<decltype(member)>);
    std::memcpy(info.member, &member, sizeof member);
    info.isEmpty = [](const Behaviour& b, const CollaboratorInfo& c) {
        return !detail::CollaboratorMember<T, M, C>(const_cast<Behaviour&>(b), c).alive();
    };
    info.fill = [](Behaviour& b, const CollaboratorInfo& c) {
        detail::CollaboratorMember<T, M, C>(b, c) = Handle<M>(detail::LookUpCollaborator<M>(b.world(), c.lookup));
    };
    if constexpr (!std::is_same_v<M, GameObject>) {
        info.componentType = detail::DemangledName(typeid(M));
        info.acceptsType = [](const TypeInfo& t) {
            if (!t.throwPointer) return false;
            try {
                t.throwPointer();
            } catch (const M*) {
                return true;
            } catch (...) {
            }
            return false;
        };
    }
    collaborators_->push_back(std::move(info));
    return *this;
}

}  // namespace cid
