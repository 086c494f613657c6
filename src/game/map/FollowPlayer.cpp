#include "game/map/FollowPlayer.h"

#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(FollowPlayer);

void FollowPlayer::Start() { player = Handle<GameObject>(world().FindWithTag("Player")); }

void FollowPlayer::Update() {
    // An avatar created after this object, or replaced, is picked up when it appears.
    if (!player) player = Handle<GameObject>(world().FindWithTag("Player"));
    const GameObject* avatar = player.get();
    if (!avatar) return;
    const glm::vec3 ground = avatar->transform().position();
    glm::vec3 at = transform().position();
    at.x = ground.x;
    at.z = ground.z;
    transform().SetPosition(at);
}

}  // namespace cid
