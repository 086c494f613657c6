#pragma once
// Dresses a minigame's player as the avatar the player made: on creation, copies the
// skin the avatar wears, the boy's or the girl's by the player's gender, under this
// object, where the animator above poses it as it poses the town's avatar. A worn
// number the lists lack (an old save) shows skin 0. What the minigame gives the player
// to carry (this object's own children) moves onto the copy's body, so it swings with
// it.

#include <string>
#include <vector>

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class MinigameAvatarLook : public Behaviour {
public:
    std::vector<TemplateRef> maleSkins;    // in skin-number order
    std::vector<TemplateRef> femaleSkins;  // in skin-number order
    std::string carriedOn = "Corpo";       // the copy's part that carries the children
    Handle<GameObject> worn;               // the copy, once made

    void Awake() override;

    static void DeclareFields(FieldSet<MinigameAvatarLook>& f);
};

}  // namespace cid
