#pragma once
// Walks the avatar under the on-screen joystick: the stick is read every frame, the
// rigid body moved every physics step at full speed in the stick's direction (pushing
// up walks toward world -x, right toward +z), the avatar turned toward its travel,
// and "Speed_f", "Static_b" and "Run_b" written on its animator. The "Run Button"
// makes it 1.2 times faster while held.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;
class EventTrigger;
class Joystick;
class Rigidbody;

class PlayerControllerScript : public Behaviour {
public:
    static constexpr float kDeadZone = 0.1f;
    static constexpr float kRunFactor = 1.2f;

    // Cleared while a window is open (WindowEvent).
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
    Handle<EventTrigger> runButtonEvent;

    void SetMovement(bool move) { canMove = move; }
    // Press and release of the run button. They set the running state, so an unmatched
    // press or release never leaves the avatar faster or slower than its two speeds.
    void SpeedUp();
    void SlowDown();
    bool running() const { return running_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<PlayerControllerScript>& f);

private:
    void Move(float dt);
    void Turn();
    void Animate();

    bool running_ = false;
    float walkingSpeed_ = 0;  // `speed` before the run button was pressed
};

}  // namespace cid
