/*
 * Offers a chat button to the avatar inside the trigger and turns a standing NPC toward it.
 * OnTriggerEnter takes the button from the bar and wires its click to Talk, which enables the
 * conversation starter and gives the button back. An exit during a press only sets
 * leftWhilePressed_, and Update gives the button back once the press ends. GiveBack is the shared
 * way out: it returns the button and clears both chatButton and that flag.
 */
#include "game/zones/DialogueZone.h"

#include "game/audio/AudioManager.h"
#include "game/quests/NPCMovement.h"
#include "game/zones/ButtonsManager.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/dialogue/ConversationStarter.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"

namespace cid {

CID_REGISTER_COMPONENT(DialogueZone);

namespace {
// The minimap draws its icons on this layer; they are never an NPC's mark.
constexpr int kMinimapIconLayer = 8;
}  // namespace

void DialogueZone::DeclareFields(FieldSet<DialogueZone>& f) {
    f.Find("buttonsManager", &DialogueZone::buttonsManager, ByName("Command Buttons"), LookupWhen::Creation);
}

void DialogueZone::Awake() {
    conversationStarter = Handle<ConversationStarter>(GetComponent<ConversationStarter>());
    npcMovement = Handle<NPCMovement>(GetComponent<NPCMovement>());
}

void DialogueZone::Start() {
    originalRotation = transform().rotation();
    // Awake has to have filled conversationStarter by now. Talk enables the starter and
    // OnTriggerExit disables it again.
    if (ConversationStarter* starter = conversationStarter.get()) starter->SetEnabled(false);
}

void DialogueZone::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !conversationStarter) return;
    images_.clear();
    gameObject().GetComponentsInChildren(images_);
    exclamationIcon.reset();
    // Takes the first image off the minimap layer, in the order the search lists them. With none,
    // the handle stays empty and Talk hides nothing.
    for (RawImage* image : images_)
        if (image->gameObject().layer() != kMinimapIconLayer) {
            exclamationIcon = Handle<RawImage>(image);
            break;
        }
    // Back before the held button was let go: it is still this zone's.
    leftWhilePressed_ = false;
    // A second collider of the avatar must not take a second slot.
    if (chatButton || !buttonsManager) return;
    // With both slots busy this gives nothing and chatButton stays empty, so a later enter may ask
    // again.
    Button* shown = buttonsManager->enableButton("chat");
    chatButton = Handle<Button>(shown);
    if (shown) shown->onClick.AddListener(Handle<Behaviour>(this), [this] { Talk(); });
}

void DialogueZone::Talk() {
    if (ConversationStarter* starter = conversationStarter.get()) {
        starter->SetEnabled(true);
        if (GameObject* audio = world().Find("Audio Manager"))
            if (auto* sounds = audio->GetComponent<AudioManager>()) sounds->Play("ChatButton");
    }
    if (RawImage* mark = exclamationIcon.get()) mark->gameObject().SetActive(false);
    GiveBack();
}

bool DialogueZone::Walking() const {
    const NPCMovement* movement = npcMovement.get();
    return movement && movement->isMoving;
}

void DialogueZone::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player") || Walking()) return;
    if (auto facing = FlatLookRotation(transform().position(), other.transform().position()))
        transform().SetRotation(*facing);
}

void DialogueZone::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player") && conversationStarter) {
        const Button* held = chatButton.get();
        if (held && held->pressed())
            leftWhilePressed_ = true;
        else
            GiveBack();
        conversationStarter->SetEnabled(false);
    }
    if (Walking())
        npcMovement->ResetRotation();
    else
        transform().SetRotation(Nlerp(transform().rotation(), originalRotation, kTurnBack));
}

void DialogueZone::Update() {
    if (!leftWhilePressed_) return;
    const Button* held = chatButton.get();
    // An empty handle means the button is already gone; GiveBack then just clears the flag.
    if (!held || !held->pressed()) GiveBack();
}

// An NPC hidden while the avatar stands by hears no leave; its button must not stay.
void DialogueZone::OnDisable() { GiveBack(); }

void DialogueZone::OnDestroy() { GiveBack(); }

void DialogueZone::GiveBack() {
    // disableButton ignores a handle it does not hold, so calling this again after the button was
    // returned changes nothing.
    if (buttonsManager) buttonsManager->disableButton(chatButton);
    chatButton.reset();
    leftWhilePressed_ = false;
}

}  // namespace cid
