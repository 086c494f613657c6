/*
 * On entry, sets the position alone of the collider's body, or of the collider's own object when
 * it has no body; rotation and velocity are not set here.
 */
#include "game/city/MoveOnTrigger.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cid {

CID_REGISTER_COMPONENT(MoveOnTrigger);

void MoveOnTrigger::DeclareFields(FieldSet<MoveOnTrigger>& f) { f.Add("movePosition", &MoveOnTrigger::movePosition); }

void MoveOnTrigger::OnTriggerEnter(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    Transform& moved = body ? body->transform() : other.transform();
    moved.SetPosition(movePosition);
}

}  // namespace cid
