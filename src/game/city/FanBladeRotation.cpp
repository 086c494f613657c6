/*
 * Turns the blades by a fixed step per update, so their speed follows the frame rate.
 */
#include "game/city/FanBladeRotation.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"

namespace cid {

CID_REGISTER_COMPONENT(FanBladeRotation);

void FanBladeRotation::DeclareFields(FieldSet<FanBladeRotation>&) {}

void FanBladeRotation::Update() { transform().Rotate({0, 1, 0}); }

}  // namespace cid
