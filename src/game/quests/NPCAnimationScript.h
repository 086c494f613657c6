#pragma once
// Gives a standing NPC one of its idle animations at random, so a crowd does not move
// in step. The draws come from a seeded stream of their own: people appearing in a
// scene must not move the game's random numbers, which recorded minigame plays and
// replays count on.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;

class NPCAnimationScript : public Behaviour {
public:
    Handle<Animator> anim;

    void Start() override;

    static constexpr const char* kStreamName = "NPCAnimationScript";
};

}  // namespace cid
