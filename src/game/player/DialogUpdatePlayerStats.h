#pragma once
// Offers dialogue content the script functions "addPoints", "addMoney" and "addXp",
// which award through the avatar's PlayerManagerScript. Registered on the first frame,
// unregistered on removal; the avatar must exist by then.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class PlayerManagerScript;

class DialogUpdatePlayerStats : public Behaviour {
public:
    Handle<GameObject> player;

    // Truncated toward zero; NaN counts as 0 and values beyond the int range stop at it.
    void addPoints(double points);
    void addMoney(double money);
    void addXp(double xp);

    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<DialogUpdatePlayerStats>& f);

private:
    PlayerManagerScript* Avatar();
    bool bound_ = false;
};

}  // namespace cid
