/*
 * Pays out points, coins and experience when a collider with the player tag enters while the
 * condition holds, then records the number in the object's name as collected and destroys the
 * object. The award goes through the PlayerManagerScript found on the entering object.
 */
#include "game/zones/DestroyOnTrigger.h"

#include "game/SceneNames.h"
#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(DestroyOnTrigger);

void DestroyOnTrigger::DeclareFields(FieldSet<DestroyOnTrigger>& f) {
    f.Add("bonusPoints", &DestroyOnTrigger::bonusPoints)
        .Add("moneyValue", &DestroyOnTrigger::moneyValue)
        .Add("xp", &DestroyOnTrigger::xp)
        .Add("condition", &DestroyOnTrigger::condition);
}

void DestroyOnTrigger::OnTriggerEnter(Collider& other) {
    if (!Dialogue::Evaluate(condition) || !other.CompareTag(names::kPlayerTag)) return;
    playerManager = Handle<PlayerManagerScript>(other.gameObject().GetComponent<PlayerManagerScript>());
    if (PlayerManagerScript* pm = playerManager.get()) {
        pm->ChangeScore(SaturatingAdd(PlayerManagerScript::GetScore(), bonusPoints));
        pm->ChangeMoney(SaturatingAdd(PlayerManagerScript::GetMoney(), moneyValue));
        pm->addXP(xp);
    }
    // Runs even when no PlayerManagerScript was found. An object whose name yields no number is
    // still removed, but nothing is recorded for it.
    if (const auto number = CollectsPersist::FirstNumber(name())) CollectsPersist::Collect(*number);
    world().Destroy(gameObject());
}

}  // namespace cid
