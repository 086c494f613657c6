#pragma once
// Keeps its object over the avatar: copies the avatar's x and z every frame and keeps
// its own height. An avatar created after this object, or replaced, is followed once it
// appears.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class FollowPlayer : public Behaviour {
public:
    Handle<GameObject> player;

    void Update() override;

    static void DeclareFields(FieldSet<FollowPlayer>& f);
};

}  // namespace cid
