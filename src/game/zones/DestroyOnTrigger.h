#pragma once
// A pick-up that needs no button: the city's coins, named "Moeda (" number ")". The
// avatar walking in collects it once: the award, the number into the collected-items
// memory, and the coin is gone.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestCondition.h"

namespace cid {

class PlayerManagerScript;

class DestroyOnTrigger : public Behaviour {
public:
    // Taken from the avatar that walks in.
    Handle<PlayerManagerScript> playerManager;
    int bonusPoints = 0;
    int moneyValue = 0;
    int xp = 0;
    QuestCondition condition;

    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<DestroyOnTrigger>& f);
};

}  // namespace cid
