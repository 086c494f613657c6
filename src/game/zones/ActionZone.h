#pragma once
// A trigger volume that offers an "action" button while the avatar stands in it and
// its quest condition holds. Using it may award points, coins and experience, plays
// "ActionButton", runs the zone's scripted action, may remove the zone, and then tells
// every subscriber of ActionEvent.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/notify/Notification.h"

namespace cid {

class Button;
class ButtonsManager;
class PlayerManagerScript;
class ScriptedActionComponent;

class ActionZone : public Behaviour {
public:
    Handle<ScriptedActionComponent> scriptedAction;
    Handle<Button> actionButton;
    Handle<ButtonsManager> buttonsManager;
    Handle<PlayerManagerScript> playerManager;
    QuestCondition condition;
    bool IsCollectable = false;
    bool WantToDestroy = true;
    int bonusPoints = 0;
    int moneyValue = 0;
    int xp = 0;

    // Raised after every use of any action zone, and of photo and door zones too: the
    // used-spot memories record their group then.
    static Notification<> ActionEvent;

    // What pressing the action button does.
    void Use();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<ActionZone>& f);

private:
    void GiveBack();
};

}  // namespace cid
