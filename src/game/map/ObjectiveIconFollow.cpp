/*
 * Works out the icon's world position from its objective and the avatar on each update, and writes
 * it only if it differs or a transform it rests on has changed. Start takes the icon's parent as
 * the objective, so the icon must already be attached by then. The position is computed in world
 * space and converted to the parent's space with a cached inverse matrix.
 */
#include "game/map/ObjectiveIconFollow.h"

#include <cmath>

#include "game/SceneNames.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"

namespace cid {

CID_REGISTER_COMPONENT(ObjectiveIconFollow);

void ObjectiveIconFollow::DeclareFields(FieldSet<ObjectiveIconFollow>& f) {
    f.Add("maxDistance", &ObjectiveIconFollow::maxDistance)
        .Add("mapExpansionEnabled", &ObjectiveIconFollow::mapExpansionEnabled);
    // An avatar created after this icon, or replaced, is picked up when it appears;
    // without one the icon stays over its objective.
    f.Find("player", &ObjectiveIconFollow::player, ByTag(names::kPlayerTag), LookupWhen::WhileEmpty,
           Need::Optional);
}

void ObjectiveIconFollow::Start() {
    if (Transform* up = transform().parent()) parent = Handle<GameObject>(up->gameObject());
}

void ObjectiveIconFollow::Update() {
    const GameObject* objective = parent.get();
    if (!objective) return;
    const glm::vec3 target = objective->transform().position();
    glm::vec3 at = transform().position();
    at.x = target.x;
    at.z = target.z;
    const GameObject* avatar = player.get();
    if (!mapExpansionEnabled && avatar) {
        const glm::vec3 from = avatar->transform().position();
        const glm::vec2 toAvatar(from.x - target.x, from.z - target.z);
        const float d = std::hypot(toAvatar.x, toAvatar.y);
        // d > 0 also keeps a negative maxDistance from dividing by zero.
        if (d > maxDistance && d > 0) {
            // The part of the way from objective to avatar that leaves maxDistance to go. With
            // maxDistance 40, an objective at x 0 and an avatar at x 100 on the same z, share is
            // 0.6 and the icon lands at x 60.
            const float share = (d - maxDistance) / d;
            at.x = target.x + share * toAvatar.x;
            at.z = target.z + share * toAvatar.y;
        }
    }
    Transform& own = transform();
    Transform* up = own.parent();
    const std::uint64_t upStamp = up ? up->changeStamp() : 0;
    if (up == placedUnder_ && upStamp == parentStamp_ && own.changeStamp() == placedStamp_ && at == placed_) return;
    if (!up) {
        own.SetPosition(at);
    } else {
        // Inverted again only for another parent or a changed stamp; a walking avatar alone reuses
        // the matrix.
        if (up != placedUnder_ || upStamp != parentStamp_) toParent_ = glm::inverse(up->localToWorldMatrix());
        own.SetLocalPosition(glm::vec3(toParent_ * glm::vec4(at, 1.0f)));
    }
    placed_ = at;
    // Taken after the write, so the icon's own move is not seen as a change next time.
    placedStamp_ = own.changeStamp();
    parentStamp_ = upStamp;
    placedUnder_ = up;
}

}  // namespace cid
