/*
 * Reads the avatar through a handle that is looked up again while it is empty, and writes only x
 * and z; without an avatar the object stays put.
 */
#include "game/map/FollowPlayer.h"

#include "game/SceneNames.h"
#include "platform/core/Collaborators.h"

namespace cid {

CID_REGISTER_COMPONENT(FollowPlayer);

void FollowPlayer::DeclareFields(FieldSet<FollowPlayer>& f) {
    f.Find("player", &FollowPlayer::player, ByTag(names::kPlayerTag), LookupWhen::WhileEmpty);
}

void FollowPlayer::Update() {
    const GameObject* avatar = player.get();
    if (!avatar) return;
    const glm::vec3 ground = avatar->transform().position();
    glm::vec3 at = transform().position();
    at.x = ground.x;
    at.z = ground.z;
    transform().SetPosition(at);
}

}  // namespace cid
