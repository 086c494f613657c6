/*
 * Offers a camera button to an avatar that enters while the condition holds, and turns its press
 * into a single award. Start looks up the avatar's PlayerManagerScript and the zone's scripted
 * actions, which TakePhoto uses later. TakePhoto sets taken_ first, so neither another press nor a
 * new enter gets anything in the time before the zone is removed. The sparkle hangs on the avatar,
 * not on the zone, so OnDestroy has to arrange its removal.
 */
#include "game/zones/PhotoZone.h"

#include "game/audio/AudioManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "game/zones/ActionZone.h"
#include "game/zones/ButtonsManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/ScriptedActionComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(PhotoZone);

void PhotoZone::DeclareFields(FieldSet<PhotoZone>& f) {
    f.Add("condition", &PhotoZone::condition)
        .Add("bonusPoints", &PhotoZone::bonusPoints)
        .Add("moneyValue", &PhotoZone::moneyValue)
        .Add("xp", &PhotoZone::xp)
        .Add("cameraTemplate", &PhotoZone::cameraTemplate);
    f.Find("buttonsManager", &PhotoZone::buttonsManager, ByName("Command Buttons"), LookupWhen::FirstFrame);
    f.Method("TakePhoto", &PhotoZone::TakePhoto);
}

void PhotoZone::Start() {
    if (GameObject* avatar = world().FindWithTag("Player"))
        playerManager = Handle<PlayerManagerScript>(avatar->GetComponent<PlayerManagerScript>());
    std::vector<ScriptedActionComponent*> actions;
    gameObject().GetComponents(actions);
    scriptedActions.clear();
    for (ScriptedActionComponent* a : actions) scriptedActions.emplace_back(a);
}

void PhotoZone::OnTriggerEnter(Collider& other) {
    if (taken_ || !other.CompareTag("Player") || !Dialogue::Evaluate(condition)) return;
    // Stored before the early return below, so the avatar is up to date even when the button is
    // already shown.
    player = Handle<GameObject>(other.gameObject());
    if (cameraButton || !buttonsManager) return;
    Button* shown = buttonsManager->enableButton("camera");
    cameraButton = Handle<Button>(shown);
    if (shown) shown->onClick.AddListener(Handle<Behaviour>(this), [this] { TakePhoto(); });
}

void PhotoZone::TakePhoto() {
    // The zone lingers a tenth of a second: a second press in that time awards nothing.
    if (taken_) return;
    taken_ = true;
    GiveBack();
    // A missing avatar or template skips only the sparkle; the award below is still paid.
    if (GameObject* avatar = player.get(); avatar && cameraTemplate)
        sparkleFX = Handle<GameObject>(Instantiate(world(), *cameraTemplate, &avatar->transform()));
    if (PlayerManagerScript* pm = playerManager.get()) {
        pm->ChangeScore(SaturatingAdd(PlayerManagerScript::GetScore(), bonusPoints));
        pm->ChangeMoney(SaturatingAdd(PlayerManagerScript::GetMoney(), moneyValue));
        pm->addXP(xp);
    }
    if (GameObject* audio = world().Find("Audio Manager"))
        if (auto* sounds = audio->GetComponent<AudioManager>()) sounds->Play("Photo");
    for (const Handle<ScriptedActionComponent>& action : scriptedActions)
        if (ScriptedActionComponent* a = action.get()) a->Run();
    // The delay keeps the zone alive while the event below is raised, and subscribers hear of the
    // photo after the award is paid and the actions have been started.
    world().Destroy(gameObject(), kRemoveDelay);
    ActionZone::ActionEvent.Raise();
}

// Given back whatever the condition says now, or the slot would stay busy.
void PhotoZone::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) GiveBack();
}

void PhotoZone::OnDisable() { GiveBack(); }

// The sparkle's own removal belongs to the runtime, which forgets it if the avatar
// (its parent) goes first.
void PhotoZone::OnDestroy() {
    GiveBack();
    GameObject* fx = sparkleFX.get();
    if (!fx) return;
    const ParticleSystem* particles = fx->GetComponent<ParticleSystem>();
    // With a duration of 2 seconds the sparkle goes 2 seconds after the zone does; without a
    // particle system there is no wait. A zone removed before its photo has no sparkle and
    // returned above.
    world().Destroy(*fx, particles ? particles->duration : 0.0f);
}

void PhotoZone::GiveBack() {
    // Reached from the photo, the exit, the disable and the destroy; once the handle is reset,
    // further calls change nothing.
    if (buttonsManager) buttonsManager->disableButton(cameraButton);
    cameraButton.reset();
}

}  // namespace cid
