/*
 * Moves a track section every frame at currentSpeed, while a coroutine started in Start raises
 * that speed in steps.
 */
#include "game/minigames/remedy_run/scenarioMovement.h"

#include <algorithm>

#include "game/access/AccessSettings.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(scenarioMovement);

void scenarioMovement::DeclareFields(FieldSet<scenarioMovement>& f) {
    f.Add("currentSpeed", &scenarioMovement::currentSpeed)
        .Add("maxSpeed", &scenarioMovement::maxSpeed)
        .Add("minSpeed", &scenarioMovement::minSpeed);
}

void scenarioMovement::Start() {
    // Lowered before the coroutine starts; with the defaults 25 becomes 17.5.
    if (AccessSettings::CalmMode()) maxSpeed = std::max(minSpeed, maxSpeed * AccessSettings::kCalmTopSpeedFactor);
    StartCoroutine(SpeedUp());
}

void scenarioMovement::Update() {
    Transform& t = transform();
    t.Translate(-t.forward() * (currentSpeed * world().time().deltaTime));
}

void scenarioMovement::RestartSpeed() {
    currentSpeed = kRestartSpeed;
    StartCoroutine(SpeedUp());
}

Routine scenarioMovement::SpeedUp() {
    for (;;) {
        co_await WaitForSeconds(kSpeedUpInterval);
        // The test comes before the multiplication, so the last step may pass maxSpeed by up to a
        // tenth: from 10 with a limit of 25, ten steps (30 s) end at about 25.9. The loop goes on
        // idling afterwards, ready for a restart.
        if (currentSpeed < maxSpeed) currentSpeed *= kSpeedUpFactor;
    }
}

}  // namespace cid
