/*
 * Passes the choices of the character-creation controls to the static fields of
 * PlayerManagerScript, so they outlive this screen.
 */
#include "game/player/PlayerSelectionScript.h"

#include "game/player/PlayerManagerScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/ui/InputField.h"

namespace cid {

CID_REGISTER_COMPONENT(PlayerSelectionScript);

void PlayerSelectionScript::DeclareFields(FieldSet<PlayerSelectionScript>& f) {
    f.Add("characterName", &PlayerSelectionScript::characterName);
    f.Method("changeSex", &PlayerSelectionScript::changeSex).Method("changeName", &PlayerSelectionScript::changeName);
}

// PlayerSpawnerScript reads this in Awake, so it must be set before the avatar is made.
void PlayerSelectionScript::changeSex(bool isMale) { PlayerManagerScript::isMale = isMale; }

void PlayerSelectionScript::changeName() {
    if (InputField* input = characterName.get()) PlayerManagerScript::changeName(input->text());
}

}  // namespace cid
