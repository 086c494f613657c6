#pragma once
// The screens before the game itself (title, character creation) and the minigames that
// show their goal their own way show no quests: while this behaviour is enabled the
// quest tracker display that survives scene changes is hidden, and it shows again when
// the screen goes.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class HideQuestTracker : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<HideQuestTracker>& f);

private:
    Handle<GameObject> tracker_;
};

}  // namespace cid
