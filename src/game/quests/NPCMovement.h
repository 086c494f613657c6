#pragma once
// Sends an NPC walking in a straight line to a point at a fixed speed, turned toward it
// with the walking animation on; on arrival the animation stops and, once asked, the
// NPC takes a given orientation. Dialogue content reaches it through "DefineVector"
// (the NPC whose behaviour started last).

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;
class Step;

class NPCMovement : public Behaviour {
public:
    float speed = 2;  // world units per second
    bool isMoving = false;
    bool rotatesAfterMove = false;
    Handle<Animator> animator;
    Handle<Step> stepSounds;
    glm::vec3 newPosition{0, 0, 0};
    glm::quat newRotation{1, 0, 0, 0};

    // Walks to (x, own height, z); a coordinate that is not a finite number is ignored.
    void DefineVector(double x, double y, double z);
    void DefineDirection(const glm::vec3& position);
    void DefineRotation(const glm::quat& rotation);
    // Turns toward the walking target (a conversation zone after the avatar leaves).
    void ResetRotation();
    bool IsMoving() const { return isMoving; }
    // Puts the NPC at `position` at once; a walk still running ends there as on arrival.
    void PlaceAt(const glm::vec3& position);

    static constexpr float kWalkingSpeed = 0.2f;  // "Speed_f" while walking

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<NPCMovement>& f);

private:
    void Arrive();
    void SetSpeedParameter(float value);
};

}  // namespace cid
