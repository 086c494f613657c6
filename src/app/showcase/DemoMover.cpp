/*
 * Asks the body to move each physics step and compares where it stands with the step before; once
 * it has stayed put, it narrates that and moves no more.
 */
#include "app/showcase/DemoMover.h"

#include <fmt/format.h>

#include "app/showcase/DemoNarrator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace cid {

CID_REGISTER_COMPONENT(DemoMover);

void DemoMover::DeclareFields(FieldSet<DemoMover>& f) { f.Add("speed", &DemoMover::speed).Add("direction", &DemoMover::direction); }

void DemoMover::FixedUpdate() {
    auto* body = GetComponent<Rigidbody>();
    if (!body || stopped_) return;
    const glm::vec3 at = body->position();
    // `moving_` skips the first step, which has no earlier position to compare. At speed 2 and a
    // step of 0.02 s the body should advance 0.04, far above the limit.
    if (moving_ && glm::distance(at, lastPosition_) < 1e-4f) {
        stopped_ = true;
        Narrate(world(), fmt::format("{} is stopped by a wall at x = {:.2f}", name(), at.x));
        return;
    }
    moving_ = true;
    lastPosition_ = at;
    body->MovePosition(at + direction * speed * world().time().fixedDeltaTime);
}

}  // namespace cid
