/*
 * Sets the time scale to 0 when enabled and to 1 when disabled.
 */
#include "game/scenes/PauseGame.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(PauseGame);

void PauseGame::OnEnable() { world().time().timeScale = 0; }

void PauseGame::OnDisable() { world().time().timeScale = 1; }

}  // namespace cid
