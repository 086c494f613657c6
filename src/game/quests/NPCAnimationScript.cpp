#include "game/quests/NPCAnimationScript.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(NPCAnimationScript);

void NPCAnimationScript::Start() {
    anim = Handle<Animator>(GetComponent<Animator>());
    Animator* a = anim.get();
    if (!a) return;
    a->SetFloat("Speed_f", 0);
    a->SetBool("Static_b", true);
    // Variants 4 and 9 do not exist; they fall to 1.
    int variant = Random::Range(0, 10);
    if (variant == 4 || variant == 9) variant = 1;
    a->SetInteger("Animation_int", variant);
}

}  // namespace cid
