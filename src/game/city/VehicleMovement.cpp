/*
 * Start aims at corner 0 and holds the car for stopTime; FixedUpdate then drives it and compares
 * its truncated position with the target. On a match TakeCorner picks the next corner and starts
 * Turn, which rotates the car over time, lines it up and brings the target closer by the margin,
 * so that the next turn begins before the corner. The trigger callbacks and the routines all act
 * through the shared speed and playerBlocking.
 */
#include "game/city/VehicleMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(VehicleMovement);

void VehicleMovement::DeclareFields(FieldSet<VehicleMovement>& f) {
    f.Add("playerBlocking", &VehicleMovement::playerBlocking)
        .Add("turnSpeed", &VehicleMovement::turnSpeed)
        .Add("curveMargin", &VehicleMovement::curveMargin)
        .Add("rotationRate", &VehicleMovement::rotationRate)
        .Add("rotationSpeed", &VehicleMovement::rotationSpeed)
        .Add("speed", &VehicleMovement::speed)
        .Add("stopTime", &VehicleMovement::stopTime)
        .Add("moveDirection", &VehicleMovement::moveDirection)
        .Add("movePositions", &VehicleMovement::movePositions);
}

int VehicleMovement::Truncate(float v) {
    // Converting a NaN or a float beyond int's range is undefined behaviour, so both are dealt
    // with before the cast.
    if (std::isnan(v)) return 0;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::clamp(v, -kMax, kMax));
}

float VehicleMovement::SignedAngle(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    // A leg without length has no direction. The negated test also catches a NaN length.
    if (!(lengths > 0)) return 0;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float unsigned_ = glm::degrees(std::acos(cosine));
    // The sign is that of the vertical part of the cross product: from (0,0,1) to (1,0,0) it is 1,
    // giving +90.
    return from.z * to.x - from.x * to.z >= 0 ? unsigned_ : -unsigned_;
}

float VehicleMovement::Snap(float a) {
    if (a == 0) return 0;
    const float size = std::abs(a);
    // The nearer of the two sizes wins and a tie goes to 180: 100 gives 90, 135 gives 180, -30
    // gives -90.
    const float snapped = std::abs(size - 90) < std::abs(size - 180) ? 90.0f : 180.0f;
    return a > 0 ? snapped : -snapped;
}

void VehicleMovement::Start() {
    index = 0;
    originalSpeed = speed;
    size = static_cast<int>(movePositions.size());
    // With 0, the limit in Turn would be infinite and its loop would not end.
    turnSpeed = std::max(turnSpeed, 1);
    if (size == 0) {
        Log::Warningf("Vehicle '{}' has no corners on its route and stays where it is", gameObject().name());
        return;
    }
    const glm::vec3 position = transform().position();
    xTarget = Truncate(movePositions[0].x);
    zTarget = Truncate(movePositions[0].z);
    // ApplyMargin compares the target with the stored position, so the position must be stored
    // first.
    StorePosition();
    ApplyMargin();
    // The way from the starting place to corner 0 counts as the first leg, giving the first corner
    // a direction to measure its turn from.
    previousDistance = movePositions[0] - position;
    previousPosition = position;
    StartCoroutine(Hold());
}

Routine VehicleMovement::Hold() {
    waitStopTime = true;
    co_await WaitForSeconds(stopTime);
    waitStopTime = false;
}

void VehicleMovement::FixedUpdate() {
    // The size test also protects TakeCorner, which indexes the route and divides by size.
    if (waitStopTime || size == 0) return;
    Transform& t = transform();
    t.Translate(t.rotation() * (moveDirection * speed * world().time().fixedDeltaTime));
    if (xPosition == xTarget && zPosition == zTarget) TakeCorner();
    StorePosition();
}

void VehicleMovement::TakeCorner() {
    // Here index still names the corner just reached; the next line moves on and wraps, so with 4
    // corners 3 is followed by 0.
    previousPosition = movePositions[static_cast<std::size_t>(index)];
    index = (index + 1) % size;
    const glm::vec3& corner = movePositions[static_cast<std::size_t>(index)];
    nextDistance = corner - previousPosition;
    angle = SignedAngle(previousDistance, nextDistance);
    previousDistance = nextDistance;
    if (angle != 0) {
        angle = Snap(angle);
        StartCoroutine(Turn(angle));
    }
    // These are the corner's plain coordinates. Turn waits at least once before its ApplyMargin,
    // so they are in place by then; when the route goes straight on, no margin is applied.
    xTarget = Truncate(corner.x);
    zTarget = Truncate(corner.z);
}

Routine VehicleMovement::Turn(float turn) {
    // Counts the steps, with the turn's sign: 90 at 5 degrees takes 18. An uneven division rounds
    // up, so 90 at 7 takes 13 steps and ends at 91.
    const float limit = turn / static_cast<float>(turnSpeed);
    float yaw = transform().localEulerAngles().y;
    speed = rotationSpeed;
    int step = 0;
    const int sign = turn > 0 ? 1 : -1;
    while (sign > 0 ? static_cast<float>(step) < limit : static_cast<float>(step) > limit) {
        step += sign;
        yaw += static_cast<float>(sign * turnSpeed);
        transform().SetLocalEulerAngles({0, yaw, 0});
        co_await WaitForSeconds(rotationRate);
    }
    // Line the car up on the new leg: the coordinate nearer the corner's is set to it.
    const glm::vec3& corner = movePositions[static_cast<std::size_t>(index)];
    // With the car at x 98, z 5 and the corner at x 100, z 200, x is the nearer and becomes 100,
    // leaving z as the way to drive.
    glm::vec3 p = transform().position();
    if (std::abs(corner.x - p.x) < std::abs(corner.z - p.z)) p.x = corner.x;
    else p.z = corner.z;
    transform().SetPosition(p);
    StorePosition();
    ApplyMargin();
    speed = originalSpeed;
}

void VehicleMovement::StorePosition() {
    const glm::vec3 p = transform().position();
    xPosition = Truncate(p.x);
    zPosition = Truncate(p.z);
}

void VehicleMovement::ApplyMargin() {
    // The target moves towards the car: with a margin of 5, a target of 100 becomes 95 seen from
    // 20 and 105 seen from 150. An axis already level with the car is left alone.
    if (xTarget < xPosition) xTarget += curveMargin;
    else if (xTarget > xPosition) xTarget -= curveMargin;
    if (zTarget < zPosition) zTarget += curveMargin;
    else if (zTarget > zPosition) zTarget -= curveMargin;
}

void VehicleMovement::Stop() {
    // Also set when the car stops behind another, so a further car that meets this one stops in
    // turn and the queue grows.
    playerBlocking = true;
    speed = 0;
}

void VehicleMovement::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (object.CompareTag(kPlayerTag)) Stop();
    if (object.CompareTag(kVehicleTag)) {
        VehicleMovement* ahead = object.GetComponent<VehicleMovement>();
        vehicleScript = ahead ? Handle<VehicleMovement>(*ahead) : Handle<VehicleMovement>();
        if (ahead && ahead->isPlayerBlocking()) Stop();
    }
}

void VehicleMovement::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) {
        playerBlocking = false;
        speed = originalSpeed;
    }
    if (vehicleScript.get()) {
        playerBlocking = false;
        StartCoroutine(Resume());
    }
}

Routine VehicleMovement::Resume() {
    co_await WaitForSeconds(kResumeDelay);
    // A new Stop raises playerBlocking and ends the climb. From 0 to 25 it takes 25 steps, about
    // 7.5 seconds after the delay.
    while (speed < originalSpeed && !playerBlocking) {
        speed += 1;
        co_await WaitForSeconds(kResumeInterval);
    }
}

}  // namespace cid
