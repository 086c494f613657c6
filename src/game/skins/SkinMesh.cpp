/*
 * Registers the marker component by which other code finds and numbers skins.
 */
#include "game/skins/SkinMesh.h"

#include "platform/content/FieldCodecs.h"

namespace cid {

CID_REGISTER_COMPONENT(SkinMesh);

}  // namespace cid
