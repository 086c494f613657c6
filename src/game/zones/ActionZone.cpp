#include "game/zones/ActionZone.h"

#include "game/SceneNames.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "game/zones/ButtonsManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/StaticState.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/ScriptedActionComponent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(ActionZone);

Notification<> ActionZone::ActionEvent;

namespace {

const bool kResetRegistered = StaticState::Register("ActionZone", [] { ActionZone::ActionEvent.Clear(); });

}  // namespace

void ActionZone::DeclareFields(FieldSet<ActionZone>& f) {
    f.Add("condition", &ActionZone::condition)
        .Add("IsCollectable", &ActionZone::IsCollectable)
        .Add("WantToDestroy", &ActionZone::WantToDestroy)
        .Add("bonusPoints", &ActionZone::bonusPoints)
        .Add("moneyValue", &ActionZone::moneyValue)
        .Add("xp", &ActionZone::xp);
    // Without the avatar's statistics the award is skipped.
    f.Find("buttonsManager", &ActionZone::buttonsManager, ByName(names::kCommandButtons), LookupWhen::FirstFrame)
        .Find("playerManager", &ActionZone::playerManager, ByTag(names::kPlayerTag), LookupWhen::FirstFrame,
              Need::Optional);
}

void ActionZone::Start() {
    scriptedAction = Handle<ScriptedActionComponent>(GetComponent<ScriptedActionComponent>());
}

void ActionZone::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(names::kPlayerTag) || !Dialogue::Evaluate(condition)) return;
    // A second collider of the avatar, or a re-entry, must not take a second slot.
    if (actionButton) return;
    if (!buttonsManager) FindMissingCollaborators();
    if (!buttonsManager) return;
    Button* shown = buttonsManager->enableButton("action");
    actionButton = Handle<Button>(shown);
    // A button already given back answers no more, though it shows until the frame ends.
    if (shown)
        shown->onClick.AddListener(Handle<Behaviour>(this), [this, button = actionButton] {
            if (actionButton == button) Use();
        });
}

void ActionZone::OnTriggerExit(Collider& other) {
    // Given back even when the condition no longer holds, or the slot would stay busy.
    if (other.CompareTag(names::kPlayerTag)) GiveBack();
}

void ActionZone::Use() {
    // Two presses in the frame the zone goes award once.
    if (gameObject().destroyed()) return;
    if (IsCollectable) {
        if (PlayerManagerScript* pm = playerManager.get()) {
            pm->ChangeScore(SaturatingAdd(PlayerManagerScript::GetScore(), bonusPoints));
            pm->ChangeMoney(SaturatingAdd(PlayerManagerScript::GetMoney(), moneyValue));
            pm->addXP(xp);
        }
    }
    if (GameObject* audio = world().Find(names::kAudioManager))
        if (auto* sounds = audio->GetComponent<AudioManager>()) sounds->Play("ActionButton");
    if (ScriptedActionComponent* action = scriptedAction.get()) action->Run();
    // A zone that stays is used once per visit: a new use needs leaving and entering again.
    if (WantToDestroy)
        world().Destroy(gameObject());
    else
        GiveBack();
    ActionEvent.Raise();
}

// A zone hidden while the avatar stands in it hears no leave; its button must not
// stay on screen offering a zone that is not there.
void ActionZone::OnDisable() { GiveBack(); }

void ActionZone::OnDestroy() { GiveBack(); }

void ActionZone::GiveBack() {
    if (buttonsManager) buttonsManager->disableButton(actionButton);
    actionButton.reset();
}

}  // namespace cid
