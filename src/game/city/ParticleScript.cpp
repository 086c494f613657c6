/*
 * Scales the turn by the frame's time: 90 degrees a second gives 1.5 in a frame of 1/60 s.
 */
#include "game/city/ParticleScript.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(ParticleScript);

void ParticleScript::DeclareFields(FieldSet<ParticleScript>& f) { f.Add("speed", &ParticleScript::speed); }

void ParticleScript::Update() { transform().Rotate(speed * world().time().deltaTime); }

}  // namespace cid
