#pragma once
// One of the remedy run's two track sections ("Enviroment", "Enviroment 2"): it comes
// towards the runner along its own backward axis and speeds up by a tenth every 3 s of
// game time until it has reached maxSpeed. A hit puts it back to 10 and starts one more
// speed-up routine beside those already running, so the speed climbs back faster after
// every hit. In calm mode the top speed is lower (0.7 of maxSpeed, never below
// minSpeed).

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace cid {

class scenarioMovement : public Behaviour {
public:
    static constexpr float kRestartSpeed = 10;
    static constexpr float kSpeedUpFactor = 1.1f;
    static constexpr float kSpeedUpInterval = 3;

    float currentSpeed = 10;  // world units per second
    float maxSpeed = 25;
    float minSpeed = 10;

    void RestartSpeed();
    float GetCurrentSpeed() const { return currentSpeed; }

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<scenarioMovement>& f);

private:
    Routine SpeedUp();
};

}  // namespace cid
