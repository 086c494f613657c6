#include "game/quests/NPCAnimationScript.h"

#include "game/quests/NPCMovement.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(NPCAnimationScript);

void NPCAnimationScript::Start() {
    anim = Handle<Animator>(GetComponent<Animator>());
    Animator* a = anim.get();
    if (!a) return;
    // Sent walking before its first frame (the story can wake a person and send them off
    // in one step), it keeps its walk instead of gliding in its standing pose.
    const NPCMovement* walk = GetComponent<NPCMovement>();
    if (!walk || !walk->isMoving) {
        a->SetFloat("Speed_f", 0);
        a->SetBool("Static_b", true);
    }
    // Variants 4 and 9 do not exist; they fall to 1.
    int variant = Random::Stream(kStreamName).Range(0, 10);
    if (variant == 4 || variant == 9) variant = 1;
    a->SetInteger("Animation_int", variant);
}

}  // namespace cid
