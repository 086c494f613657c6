#pragma once
// Shows another name for a dialogue actor while its scene object exists: the avatar
// carries one so that the panel shows the name the player typed.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"

namespace cid {

class OverrideActorName : public Behaviour {
public:
    static void DeclareFields(FieldSet<OverrideActorName>& f);

    // The database actor this object speaks for; empty: the actor named like the object.
    std::string actor;
    // Shown instead of the actor's "Display Name"; empty shows the display name.
    std::string overrideName;

    const std::string& ActorName() const { return actor.empty() ? name() : actor; }
    void SetOverrideName(const std::string& name) { overrideName = name; }
};

}  // namespace cid
