/*
 * Binds three script functions to this component and passes their awards on to the avatar's
 * PlayerManagerScript. Start binds them and OnDestroy releases them, with `bound_` linking the
 * two. Each call looks the avatar up afresh through Avatar, and does nothing when there is no
 * avatar or it has no such script.
 */
#include "game/player/DialogUpdatePlayerStats.h"

#include "game/SceneNames.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "platform/core/Collaborators.h"
#include "platform/dialogue/Dialogue.h"

namespace cid {

CID_REGISTER_COMPONENT(DialogUpdatePlayerStats);

namespace {

constexpr const char* kAddPoints = "addPoints";
constexpr const char* kAddMoney = "addMoney";
constexpr const char* kAddXp = "addXp";

}  // namespace

void DialogUpdatePlayerStats::DeclareFields(FieldSet<DialogUpdatePlayerStats>& f) {
    f.Find("player", &DialogUpdatePlayerStats::player, ByTag(names::kPlayerTag), LookupWhen::FirstFrame);
}

void DialogUpdatePlayerStats::Start() {
    Dialogue::BindFunction(kAddPoints, *this, &DialogUpdatePlayerStats::addPoints);
    Dialogue::BindFunction(kAddMoney, *this, &DialogUpdatePlayerStats::addMoney);
    Dialogue::BindFunction(kAddXp, *this, &DialogUpdatePlayerStats::addXp);
    bound_ = true;
}

void DialogUpdatePlayerStats::OnDestroy() {
    // Unbinding goes by name alone, so a component destroyed before its Start must not release
    // names it never bound.
    if (!bound_) return;
    Dialogue::UnbindFunction(kAddPoints);
    Dialogue::UnbindFunction(kAddMoney);
    Dialogue::UnbindFunction(kAddXp);
}

PlayerManagerScript* DialogUpdatePlayerStats::Avatar() {
    // An avatar made after this behaviour started is still found, so no award is lost.
    if (!player) FindMissingCollaborators();
    GameObject* avatar = player.get();
    return avatar ? avatar->GetComponent<PlayerManagerScript>() : nullptr;
}

void DialogUpdatePlayerStats::addPoints(double points) {
    // ChangeScore is handed the new total, not the increase: a score of 100 and an award of 2.9
    // pass 102.
    if (PlayerManagerScript* pm = Avatar())
        pm->ChangeScore(SaturatingAdd(PlayerManagerScript::GetScore(), TruncateToInt(points)));
}

void DialogUpdatePlayerStats::addMoney(double money) {
    if (PlayerManagerScript* pm = Avatar())
        pm->ChangeMoney(SaturatingAdd(PlayerManagerScript::GetMoney(), TruncateToInt(money)));
}

void DialogUpdatePlayerStats::addXp(double xp) {
    // Unlike score and money, the amount itself is passed, with no total worked out here.
    if (PlayerManagerScript* pm = Avatar()) pm->addXP(TruncateToInt(xp));
}

}  // namespace cid
