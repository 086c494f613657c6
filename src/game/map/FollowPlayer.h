#pragma once
// Keeps its object over the avatar: copies the avatar's x and z every frame and keeps
// its own height.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class FollowPlayer : public Behaviour {
public:
    Handle<GameObject> player;

    void Start() override;
    void Update() override;
};

}  // namespace cid
