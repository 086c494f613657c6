#pragma once
// Walks the rescue maze's avatar under the on-screen joystick: pushing up walks toward
// world -x, right toward +z, at full `speed` past the dead zone of 0.1; the avatar turns
// toward its travel, and "Speed_f", "Static_b" and "Run_b" follow on its animator.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;
class Joystick;
class Rigidbody;

class MazePlayerMovement : public Behaviour {
public:
    static constexpr float kDeadZone = 0.1f;

    bool canMove = true;
    float speed = 15;
    // Share of each turn taken per physics step, clamped to 0..1.
    float smoothRotation = 1;
    Handle<Animator> anim;
    Handle<Rigidbody> rigidbody;
    // Stick values after the dead zone, -1..1.
    float horizontal = 0;
    float vertical = 0;
    Handle<Joystick> joystick;

    void SetMovement(bool move) { canMove = move; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void DeclareFields(FieldSet<MazePlayerMovement>& f);
};

}  // namespace cid
