/*
 * Opens the credits panel on a call from dialogue content and holds back its close button with a
 * coroutine. Start binds the function name to this object and OnDestroy releases it, so dialogue
 * does not keep a binding to a destroyed component. DisplayCredits passes the button to the
 * coroutine through `closeButton`.
 */
#include "game/menus/ShowCredits.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(ShowCredits);

void ShowCredits::DeclareFields(FieldSet<ShowCredits>& f) {
    f.Add("credits", &ShowCredits::credits);
    f.Method("DisplayCredits", &ShowCredits::DisplayCredits);
}

void ShowCredits::Start() { Dialogue::BindFunction("DisplayCredits", *this, &ShowCredits::DisplayCredits); }

void ShowCredits::OnDestroy() { Dialogue::UnbindFunction("DisplayCredits"); }

void ShowCredits::DisplayCredits() {
    GameObject* panel = credits.get();
    if (!panel) {
        Log::Warningf("The credits panel of '{}' is not set", gameObject().name());
        return;
    }
    panel->SetActive(true);
    Button* button = panel->GetComponentInChildren<Button>();
    if (!button) {
        // Cleared so that a wait still running from an earlier opening does not show an old
        // button.
        closeButton = {};
        Log::Warningf("The credits panel '{}' has no button to close it", panel->name());
        return;
    }
    closeButton = Handle<GameObject>(button->gameObject());
    button->gameObject().SetActive(false);
    StartCoroutine(ShowCloseButton());
}

Routine ShowCredits::ShowCloseButton() {
    co_await WaitForSeconds(kCloseDelay);
    // The button may have gone during the wait, so the handle is resolved again here.
    if (GameObject* button = closeButton.get()) button->SetActive(true);
}

}  // namespace cid
