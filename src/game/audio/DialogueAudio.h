#pragma once
// A click for a dialogue button: plays `audio` once on the "Buttons Audio" source,
// layered over whatever it already plays.

#include "platform/audio/ClipName.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;

class DialogueAudio : public Behaviour {
public:
    Handle<GameObject> buttonsAudio;
    Handle<Button> button;
    ClipName audio;

    void Start() override;

    static void DeclareFields(FieldSet<DialogueAudio>& f);

private:
    void OnClick();
};

}  // namespace cid
