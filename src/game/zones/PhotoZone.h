#pragma once
// A spot worth a photograph: while the avatar stands in it and its quest condition
// holds, it offers a "camera" button. The photo puts a sparkle on the avatar, awards
// points, coins and experience, plays "Photo", runs the zone's scripted actions and
// removes the zone a tenth of a second later. A zone awards once.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/content/TemplateRef.h"

namespace cid {

class Button;
class ButtonsManager;
class PlayerManagerScript;
class ScriptedActionComponent;

class PhotoZone : public Behaviour {
public:
    std::vector<Handle<ScriptedActionComponent>> scriptedActions;
    QuestCondition condition;
    Handle<Button> cameraButton;
    Handle<ButtonsManager> buttonsManager;
    Handle<PlayerManagerScript> playerManager;
    int bonusPoints = 0;
    int moneyValue = 0;
    int xp = 0;
    TemplateRef cameraTemplate;
    Handle<GameObject> player;
    Handle<GameObject> sparkleFX;

    // What tapping "camera" does; only the first photo counts.
    void TakePhoto();
    bool taken() const { return taken_; }

    static constexpr float kRemoveDelay = 0.1f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<PhotoZone>& f);

private:
    void GiveBack();
    bool taken_ = false;
};

}  // namespace cid
