#pragma once
// Starts its conversation whenever it is enabled, if no other conversation is running.
// A conversation zone keeps it disabled and enables it when the player taps "chat";
// the enabling that comes with its object's creation starts nothing, so a scene never
// opens on a conversation nobody asked for.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class ConversationStarter : public Behaviour {
public:
    static void DeclareFields(FieldSet<ConversationStarter>& f);

    // The title of a conversation of the dialogue database.
    std::string conversation;
    // Who the player talks to; empty: this object.
    Handle<GameObject> conversant;

    void Awake() override;
    void OnEnable() override;

private:
    bool creating_ = false;
};

}  // namespace cid
