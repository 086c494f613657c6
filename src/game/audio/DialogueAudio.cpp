/*
 * Start hooks the button's click, and OnClick plays the clip through a source found by object
 * name. Handles left empty by the content are filled in on use, and a missing button, object or
 * source leaves the click silent.
 */
#include "game/audio/DialogueAudio.h"

#include "game/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(DialogueAudio);

void DialogueAudio::DeclareFields(FieldSet<DialogueAudio>& f) {
    f.Add("buttonsAudio", &DialogueAudio::buttonsAudio).Add("button", &DialogueAudio::button);
    f.Add("audio", &DialogueAudio::audio);
}

void DialogueAudio::Start() {
    if (!button) button = Handle<Button>(GetComponent<Button>());
    Button* b = button.get();
    if (!b) return;
    // The listener holds a handle instead of a raw pointer, so a click that comes after this
    // component is gone finds nothing to call.
    const Handle<DialogueAudio> self(*this);
    b->onClick.AddListener(Handle<Behaviour>(*this), [self] {
        if (DialogueAudio* me = self.get()) me->OnClick();
    });
}

void DialogueAudio::OnClick() {
    if (!buttonsAudio) buttonsAudio = Handle<GameObject>(world().Find(names::kButtonsAudio));
    GameObject* target = buttonsAudio.get();
    if (!target) return;
    if (AudioSource* source = target->GetComponent<AudioSource>()) source->PlayOneShot(audio);
}

}  // namespace cid
