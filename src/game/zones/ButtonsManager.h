#pragma once
// The command-button bar on "Command Buttons": up to two buttons at a time, offered to
// the zones the avatar stands in. A slot is busy while its container is active; the
// first slot fills first, and when it empties the second slot's button moves into it.

#include <string_view>

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;

class ButtonsManager : public Behaviour {
public:
    TemplateRef actionButton;
    TemplateRef chatButton;
    TemplateRef cameraButton;
    TemplateRef openButton;
    TemplateRef watchButton;
    Handle<GameObject> buttonSlot1;
    Handle<GameObject> buttonSlot2;

    // A new button for "action", "chat", "camera", "open" or "watch" (any case) in the
    // first free slot; nothing when both slots are busy, the name is unknown, the
    // template is missing or has no button at its root. Only a button that is shown
    // takes a slot.
    Button* enableButton(std::string_view button);
    // Removes a button that enableButton returned and frees its slot; one that is
    // missing, already removed or not held by this bar is ignored.
    void disableButton(const Handle<Button>& targetButton);

    // Where the second slot's button stands once moved into the first slot.
    static constexpr glm::vec3 kFirstSlotPosition{0, 20, 0};

    static void DeclareFields(FieldSet<ButtonsManager>& f);

private:
    const TemplateRef* TemplateFor(std::string_view button) const;

    // The buttons shown in each slot.
    Handle<Button> held_[2];
};

}  // namespace cid
