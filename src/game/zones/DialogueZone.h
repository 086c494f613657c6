#pragma once
// On an NPC: while the avatar stands in its trigger volume it offers a "chat" button;
// tapping it starts the NPC's conversation (its conversation starter, kept disabled
// until then) and hides the mark over its head. A standing NPC turns to face the
// avatar, about the vertical axis only; leaving turns it most of the way back. A chat
// button held down when the avatar leaves stays until it is let go, so a press is
// never lost to a button that vanished under the finger.

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;
class ButtonsManager;
class ConversationStarter;
class NPCMovement;
class RawImage;

class DialogueZone : public Behaviour {
public:
    glm::quat originalRotation{1, 0, 0, 0};
    Handle<Button> chatButton;
    Handle<RawImage> exclamationIcon;
    Handle<ButtonsManager> buttonsManager;
    Handle<ConversationStarter> conversationStarter;
    Handle<NPCMovement> npcMovement;

    // What tapping "chat" does.
    void Talk();

    // How far back toward its first rotation an NPC turns when the avatar leaves.
    static constexpr float kTurnBack = 0.7f;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<DialogueZone>& f);

private:
    bool Walking() const;
    void GiveBack();
    std::vector<RawImage*> images_;
    // The avatar left while the chat button was held: it goes once let go.
    bool leftWhilePressed_ = false;
};

}  // namespace cid
