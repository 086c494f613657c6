/*
 * Switches the avatar's camera on and off together with this component, so the camera draws only
 * while the window needs it. Both callbacks go through Show, which finds the camera on first need
 * and keeps the handle.
 */
#include "game/skins/ShowAvatarPreview.h"

#include "game/SceneNames.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace cid {

CID_REGISTER_COMPONENT(ShowAvatarPreview);

void ShowAvatarPreview::DeclareFields(FieldSet<ShowAvatarPreview>&) {}

void ShowAvatarPreview::OnEnable() { Show(true); }

void ShowAvatarPreview::OnDisable() { Show(false); }

void ShowAvatarPreview::Show(bool shown) {
    // Searched again as long as the handle is empty, so an avatar made later is still found. Only
    // direct children of the avatar are looked at.
    if (!avatarCamera)
        if (GameObject* avatar = world().FindWithTag(names::kPlayerTag))
            for (Transform* child : avatar->transform().children())
                if (child->gameObject().name() == names::kAvatarCamera)
                    avatarCamera = Handle<Camera>(child->gameObject().GetComponent<Camera>());
    if (Camera* camera = avatarCamera.get()) camera->SetEnabled(shown);
}

}  // namespace cid
