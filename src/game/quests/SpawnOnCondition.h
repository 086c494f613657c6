#pragma once
// On a child of a side-quest giver (or any object): shows `spawnobject` while the start
// condition held at creation and hides it once the stop condition holds, handing the
// giver back to the plain "NPC" tag when its side quest is over or not yet started.
// It looks only on creation and when CheckAndUpdate is called, never per frame.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestCondition.h"

namespace cid {

class SpawnOnCondition : public Behaviour {
public:
    QuestCondition conditionStart;
    QuestCondition conditionStop;
    Handle<GameObject> spawnobject;
    Handle<GameObject> minimap;

    void CheckAndUpdate();

    void Awake() override;

    static void DeclareFields(FieldSet<SpawnOnCondition>& f);

private:
    void Show(bool shown);
};

}  // namespace cid
