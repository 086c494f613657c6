#pragma once
// A click for a dialogue button: plays `audio` once on the "Buttons Audio" source,
// layered over whatever it already plays.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;

class DialogueAudio : public Behaviour {
public:
    Handle<GameObject> buttonsAudio;
    Handle<Button> button;
    std::string audio;  // clip name

    void Start() override;

    static void DeclareFields(FieldSet<DialogueAudio>& f);

private:
    void OnClick();
};

}  // namespace cid
