#pragma once
// The banner of a district: when the avatar walks into the trigger volume, `uiObject`
// shows `bairro` for kShownSeconds. Entering again shows it again, and the first of the
// running waits to end hides it.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class Text;

class ShowUI : public Behaviour {
public:
    static constexpr float kShownSeconds = 5;

    Handle<GameObject> uiObject;
    Handle<Text> text;
    std::string bairro;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<ShowUI>& f);

private:
    Routine WaitForSec();
};

}  // namespace cid
