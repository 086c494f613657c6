/*
 * Makes the avatar in Awake and positions it in Start. Awake picks a template by the player's
 * gender and keeps a handle to the new object; Start moves that object to the remembered position
 * and then has each camera placement update. Without a template or a created object the handle
 * stays empty, and Start still does the rest.
 */
#include "game/player/PlayerSpawnerScript.h"

#include "game/SceneNames.h"
#include "game/map/CameraInitialPosition.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerPositionPersist.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Collaborators.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

namespace cid {

CID_REGISTER_COMPONENT(PlayerSpawnerScript);

void PlayerSpawnerScript::DeclareFields(FieldSet<PlayerSpawnerScript>& f) {
    f.Add("playerMale", &PlayerSpawnerScript::playerMale)
        .Add("playerFemale", &PlayerSpawnerScript::playerFemale)
        .Add("initialPosition", &PlayerSpawnerScript::initialPosition)
        .Add("usePreviousPosition", &PlayerSpawnerScript::usePreviousPosition)
        .Add("rotate", &PlayerSpawnerScript::rotate);
    // The cameras placed for the avatar, where the scene has them.
    f.Find("minimapCamera", &PlayerSpawnerScript::minimapCamera, ByName(names::kMinimapCamera), LookupWhen::FirstFrame,
           Need::Optional)
        .Find("avatarCamera", &PlayerSpawnerScript::avatarCamera, ByName(names::kAvatarCamera), LookupWhen::FirstFrame,
              Need::Optional);
}

void PlayerSpawnerScript::Awake() {
    // Read once here, so a later change of gender shows only with the next avatar made.
    const TemplateRef& chosen = PlayerManagerScript::isMale ? playerMale : playerFemale;
    if (!chosen) return;
    // glm::quat takes w first, so the second value is the identity: no turn.
    const glm::quat facing = rotate ? AngleAxis(-90, {0, 1, 0}) : glm::quat(1, 0, 0, 0);
    GameObject* avatar = Instantiate(world(), *chosen, initialPosition, facing);
    if (!avatar) return;
    avatar->SetName(names::kAvatar);
    avatar->SetTag(names::kPlayerTag);
    player = Handle<GameObject>(avatar);
}

void PlayerSpawnerScript::Start() {
    if (usePreviousPosition) {
        // Asked even without an avatar: the answer also clears the collected coins.
        const glm::vec3 remembered = PlayerPositionPersist::getPositionInScene(world().Get<SceneManager>().activeSceneIndex());
        // The marker for a scene with no remembered place fails IsPosition, which leaves the
        // avatar at initialPosition.
        if (player && PlayerPositionPersist::IsPosition(remembered)) player->transform().SetPosition(remembered);
    }
    // Cameras come after the move, so they are placed for where the avatar now stands.
    if (Camera* main = Camera::MainOf(world()))
        if (auto* placement = main->GetComponent<CameraInitialPosition>()) placement->updatePosition();
    for (const Handle<CameraInitialPosition>* camera : {&minimapCamera, &avatarCamera})
        if (CameraInitialPosition* placement = camera->get()) placement->updatePosition();
}

}  // namespace cid
