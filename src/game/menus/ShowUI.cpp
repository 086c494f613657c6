/*
 * Shows a district's name on a shared banner object when the player enters the trigger, then hides
 * it from a coroutine.
 */
#include "game/menus/ShowUI.h"

#include "platform/content/FieldCodecs.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(ShowUI);

void ShowUI::DeclareFields(FieldSet<ShowUI>& f) { f.Add("uiObject", &ShowUI::uiObject).Add("bairro", &ShowUI::bairro); }

void ShowUI::Awake() {
    GameObject* banner = uiObject.get();
    if (!banner) return;
    // Looked up once here, so that later entries only change the string. A banner without a text
    // still opens, just with no name written.
    text = Handle<Text>(banner->GetComponentInChildren<Text>(true));
    banner->SetActive(false);
}

void ShowUI::OnTriggerEnter(Collider& other) {
    GameObject* banner = uiObject.get();
    if (!banner || !other.gameObject().CompareTag("Player")) return;
    if (Text* shown = text.get()) shown->text = bairro;
    banner->SetActive(true);
    StartCoroutine(WaitForSec());
}

Routine ShowUI::WaitForSec() {
    co_await WaitForSeconds(kShownSeconds);
    // Resolved anew after the wait, since the banner may have been destroyed meanwhile.
    if (GameObject* banner = uiObject.get()) banner->SetActive(false);
}

}  // namespace cid
