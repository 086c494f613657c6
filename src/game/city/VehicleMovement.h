#pragma once
// A car of the city's traffic: it drives straight between the corners of its looping
// route (`movePositions`), turns at each corner in steps of `turnSpeed` degrees
// (a turn below 135 degrees is taken as a right angle, a larger one as a U-turn), stops
// at once for the avatar in its trigger volume and starts again at full speed when the
// avatar leaves, and queues behind a car stopped for the avatar, picking up speed again
// gradually (1 s, then 1 unit a second more every 0.3 s).
//
// A corner is taken when the car's ground coordinates, truncated to whole units, reach
// the target: the car must advance less than a unit per physics step. A route without
// corners never drives.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class VehicleMovement : public Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kVehicleTag = "Vehicle";
    static constexpr float kResumeDelay = 1;
    static constexpr float kResumeInterval = 0.3f;

    bool playerBlocking = false;
    bool waitStopTime = true;
    float originalSpeed = 0;
    int xTarget = 0;
    int zTarget = 0;
    int xPosition = 0;
    int zPosition = 0;
    int turnSpeed = 5;  // below 1 counts as 1
    int curveMargin = 5;
    float rotationRate = 0.01f;
    float rotationSpeed = 10;
    float speed = 25;
    float stopTime = 0;
    glm::vec3 moveDirection{0};
    std::vector<glm::vec3> movePositions;
    Handle<VehicleMovement> vehicleScript;
    int index = 0;
    int size = 0;
    float angle = 0;
    glm::vec3 previousDistance{0};
    glm::vec3 previousPosition{0};
    glm::vec3 nextDistance{0};

    bool isPlayerBlocking() const { return playerBlocking; }

    // Whole ground units, truncated towards zero; beyond the range of int it saturates,
    // and a value that is not a number gives 0.
    static int Truncate(float v);
    // The turn from one leg to the next about the vertical axis, in -180..180 (positive
    // from +z towards +x).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to);
    // The turn actually taken: 0 stays 0, anything else becomes 90 or 180 with its sign.
    static float Snap(float angle);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void DeclareFields(FieldSet<VehicleMovement>& f);

private:
    Routine Hold();
    Routine Turn(float turn);
    Routine Resume();
    void TakeCorner();
    void StorePosition();
    void ApplyMargin();
    void Stop();
};

}  // namespace cid
