/*
 * Walks an object toward a target a little each frame and keeps its animator in step.
 * DefineDirection stores the target and raises isMoving, Update advances while that flag is set,
 * and Arrive clears it for both a finished walk and a PlaceAt that interrupts one. DefineRotation
 * may be called at any time before arrival, since it only stores the orientation.
 */
#include "game/quests/NPCMovement.h"

#include <cmath>

#include "game/audio/Step.h"
#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/math/MathUtil.h"

namespace cid {

CID_REGISTER_COMPONENT(NPCMovement);

void NPCMovement::DeclareFields(FieldSet<NPCMovement>& f) {
    f.Add("speed", &NPCMovement::speed)
        .Add("isMoving", &NPCMovement::isMoving)
        .Add("rotatesAfterMove", &NPCMovement::rotatesAfterMove);
    f.Method("ResetRotation", &NPCMovement::ResetRotation);
}

void NPCMovement::Awake() {
    animator = Handle<Animator>(GetComponent<Animator>());
    stepSounds = Handle<Step>(GetComponent<Step>());
    // The walking animation's footstep events need a receiver.
    if (!stepSounds) gameObject().AddComponent<Step>();
}

void NPCMovement::Start() { Dialogue::BindFunction("DefineVector", *this, &NPCMovement::DefineVector); }

void NPCMovement::OnDestroy() { Dialogue::UnbindFunction("DefineVector"); }

void NPCMovement::DefineVector(double x, double y, double z) {
    // A NaN target would never compare equal to the position, so the arrival test in Update could
    // not end the walk.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    DefineDirection({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    SetSpeedParameter(kWalkingSpeed);
}

void NPCMovement::DefineDirection(const glm::vec3& position) {
    // Keeping the current height makes the walk flat. The target must be set before ResetRotation,
    // which turns toward it.
    newPosition = {position.x, transform().position().y, position.z};
    ResetRotation();
    SetSpeedParameter(kWalkingSpeed);
    isMoving = true;
}

void NPCMovement::DefineRotation(const glm::quat& rotation) {
    newRotation = rotation;
    rotatesAfterMove = true;
}

void NPCMovement::ResetRotation() {
    // When there is no facing to compute, the current rotation stays.
    if (auto facing = FlatLookRotation(transform().position(), newPosition)) transform().SetRotation(*facing);
}

void NPCMovement::Update() {
    // With a speed of zero or less the walk is held, not ended: isMoving stays set. At speed 2 and
    // a frame of 0.02 seconds, a step covers 0.04 units.
    if (!isMoving || speed <= 0) return;
    // MoveTowards lands exactly on the target from within one step.
    const glm::vec3 next = MoveTowards(transform().position(), newPosition, speed * world().time().deltaTime);
    transform().SetPosition(next);
    if (next == newPosition) Arrive();
}

void NPCMovement::PlaceAt(const glm::vec3& position) {
    transform().SetPosition(position);
    if (isMoving) Arrive();
}

// rotatesAfterMove is left set, so later walks also end in the stored orientation until
// DefineRotation replaces it.
void NPCMovement::Arrive() {
    isMoving = false;
    SetSpeedParameter(0);
    if (rotatesAfterMove) transform().SetRotation(newRotation);
}

void NPCMovement::SetSpeedParameter(float value) {
    if (Animator* a = animator.get()) {
        a->SetFloat("Speed_f", value);
        // Standing ends with the walk and starts again on arrival.
        a->SetBool("Static_b", value == 0);
    }
}

}  // namespace cid
