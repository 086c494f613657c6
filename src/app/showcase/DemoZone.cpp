/*
 * Narrates trigger events, naming the other collider first and this zone second; it keeps no
 * state, so it does not track who is inside.
 */
#include "app/showcase/DemoZone.h"

#include <fmt/format.h>

#include "app/showcase/DemoNarrator.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(DemoZone);

void DemoZone::OnTriggerEnter(Collider& other) { Narrate(world(), fmt::format("{} entered {}", other.name(), name())); }

void DemoZone::OnTriggerExit(Collider& other) { Narrate(world(), fmt::format("{} left {}", other.name(), name())); }

}  // namespace cid
