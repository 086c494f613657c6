/*
 * Puts a copy of the chosen skin under the minigame's player and hands it the objects the player
 * carries. The lists and the selected number come from static state, so nothing has to be passed
 * in.
 */
#include "game/minigames/MinigameAvatarLook.h"

#include "game/player/PlayerManagerScript.h"
#include "game/skins/ChangeSkinScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace cid {

CID_REGISTER_COMPONENT(MinigameAvatarLook);

void MinigameAvatarLook::DeclareFields(FieldSet<MinigameAvatarLook>& f) {
    f.Add("maleSkins", &MinigameAvatarLook::maleSkins)
        .Add("femaleSkins", &MinigameAvatarLook::femaleSkins)
        .Add("carriedOn", &MinigameAvatarLook::carriedOn);
}

void MinigameAvatarLook::Awake() {
    const std::vector<TemplateRef>& skins = PlayerManagerScript::isMale ? maleSkins : femaleSkins;
    if (skins.empty()) return;
    const int selected = ChangeSkinScript::selectedSkin;
    // The sign is tested before the cast to unsigned. With 5 skins, both -1 and 7 fall back to
    // index 0.
    const bool known = selected >= 0 && static_cast<std::size_t>(selected) < skins.size();
    const TemplateRef& skin = skins[known ? static_cast<std::size_t>(selected) : 0];
    if (!skin) return;
    // Taken before the copy is made: the copy becomes a child of this object too, and would
    // otherwise be moved onto its own body.
    const std::vector<Transform*> carried = transform().children();
    GameObject* copy = Instantiate(world(), *skin, &transform());
    if (!copy) return;
    worn = Handle<GameObject>(copy);
    Transform* body = copy->transform().Find(carriedOn);
    // Without a part named `carriedOn`, the things hang from the copy's root instead.
    for (Transform* thing : carried) thing->SetParent(body ? body : &copy->transform(), false);
}

}  // namespace cid
