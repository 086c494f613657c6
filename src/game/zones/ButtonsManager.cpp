/*
 * Shows command buttons in two slot containers and takes them away again. enableButton maps a name
 * to a template, copies it under the first inactive container and keeps a handle to the copy in
 * held_. disableButton finds the slot through that handle, destroys the button and frees the slot.
 * A container's active flag is what marks it busy, so the flag and held_ have to change together.
 */
#include "game/zones/ButtonsManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(ButtonsManager);

void ButtonsManager::DeclareFields(FieldSet<ButtonsManager>& f) {
    f.Add("actionButton", &ButtonsManager::actionButton)
        .Add("chatButton", &ButtonsManager::chatButton)
        .Add("cameraButton", &ButtonsManager::cameraButton)
        .Add("openButton", &ButtonsManager::openButton)
        .Add("watchButton", &ButtonsManager::watchButton)
        .Add("buttonSlot1", &ButtonsManager::buttonSlot1)
        .Add("buttonSlot2", &ButtonsManager::buttonSlot2);
}

namespace {

// An unset slot handle counts as not free, so a bar with one slot wired offers one button.
bool IsFree(const Handle<GameObject>& slot) { return slot && !slot->activeSelf(); }

}  // namespace

const TemplateRef* ButtonsManager::TemplateFor(std::string_view button) const {
    std::string lower(button);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "action") return &actionButton;
    if (lower == "chat") return &chatButton;
    if (lower == "camera") return &cameraButton;
    if (lower == "open") return &openButton;
    if (lower == "watch") return &watchButton;
    return nullptr;
}

Button* ButtonsManager::enableButton(std::string_view button) {
    const TemplateRef* source = TemplateFor(button);
    if (!source || !*source) return nullptr;
    const int k = IsFree(buttonSlot1) ? 0 : IsFree(buttonSlot2) ? 1 : -1;
    if (k < 0) return nullptr;
    GameObject& slot = *(k == 0 ? buttonSlot1 : buttonSlot2);
    // The container goes active before the copy is made, so the failure branch below has to switch
    // it off again, or the slot would stay busy with nothing in it.
    slot.SetActive(true);
    GameObject* copy = Instantiate(world(), **source, &slot.transform());
    Button* shown = copy ? copy->GetComponent<Button>() : nullptr;
    if (!shown) {
        if (copy) world().Destroy(*copy);
        slot.SetActive(false);
        return nullptr;
    }
    // Drops the copy suffix, so the button bears its template's name; a name that a
    // creation hook already changed is kept whole.
    const std::string_view name = copy->name();
    const std::string_view suffix = ObjectBuilder::kCloneSuffix;
    if (name.ends_with(suffix)) copy->SetName(std::string(name.substr(0, name.size() - suffix.size())));
    held_[k] = Handle<Button>(shown);
    return shown;
}

void ButtonsManager::disableButton(const Handle<Button>& targetButton) {
    Button* target = targetButton.get();
    // An empty handle can match an empty held_ entry; the test of target on the next line rejects
    // that case.
    int k = held_[0] == targetButton ? 0 : held_[1] == targetButton ? 1 : -1;
    if (!target || k < 0) return;
    world().Destroy(target->gameObject());
    if (k == 0 && buttonSlot1 && buttonSlot2 && buttonSlot2->activeSelf() && held_[1]) {
        Transform& moved = held_[1]->transform();
        moved.SetParent(&buttonSlot1->transform(), false);
        moved.SetLocalPosition(kFirstSlotPosition);
        held_[0] = held_[1];
        // The first container stays active with the moved button in it, so the second is now the
        // one to clear and switch off.
        k = 1;
    }
    held_[k].reset();
    if (GameObject* slot = (k == 0 ? buttonSlot1 : buttonSlot2).get()) slot->SetActive(false);
}

}  // namespace cid
