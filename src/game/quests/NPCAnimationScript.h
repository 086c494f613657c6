#pragma once
// Gives a standing NPC one of its idle animations at random, so a crowd does not move
// in step. The draw uses the game's seeded random numbers.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;

class NPCAnimationScript : public Behaviour {
public:
    Handle<Animator> anim;

    void Start() override;
};

}  // namespace cid
