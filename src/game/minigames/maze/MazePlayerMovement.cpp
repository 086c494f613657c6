#include "game/minigames/maze/MazePlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/ui/Joystick.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"

namespace cid {
namespace {

float DeadZone(float v) { return std::abs(v) < MazePlayerMovement::kDeadZone ? 0.0f : v; }

}  // namespace

CID_REGISTER_COMPONENT(MazePlayerMovement);

void MazePlayerMovement::DeclareFields(FieldSet<MazePlayerMovement>& f) {
    f.Add("canMove", &MazePlayerMovement::canMove)
        .Add("speed", &MazePlayerMovement::speed)
        .Add("smoothRotation", &MazePlayerMovement::smoothRotation);
    f.Method("SetMovement", &MazePlayerMovement::SetMovement);
}

void MazePlayerMovement::Awake() {
    if (GameObject* controller = world().FindWithTag("GameController"))
        joystick = Handle<Joystick>(controller->GetComponent<Joystick>());
    rigidbody = Handle<Rigidbody>(GetComponent<Rigidbody>());
    anim = Handle<Animator>(GetComponent<Animator>());
}

void MazePlayerMovement::Start() {
    if (Animator* a = anim.get()) {
        a->SetFloat("Speed_f", 0);
        a->SetBool("Static_b", true);
    }
    horizontal = vertical = 0;
    canMove = true;
}

void MazePlayerMovement::Update() {
    const Joystick* stick = joystick.get();
    // A stick that is gone must not leave the avatar walking on its last values.
    if (!canMove || !stick) {
        horizontal = vertical = 0;
        if (Animator* a = anim.get(); a && !canMove) a->SetBool("Static_b", true);
        return;
    }
    horizontal = DeadZone(stick->Horizontal());
    vertical = DeadZone(stick->Vertical());
}

void MazePlayerMovement::FixedUpdate() {
    const bool still = horizontal == 0 && vertical == 0;
    // At rest the body is left alone, so a placement made elsewhere in this step stands.
    if (Rigidbody* body = rigidbody.get(); body && !still) {
        const glm::vec3 direction = glm::normalize(glm::vec3(-vertical, 0, horizontal));
        body->MovePosition(body->position() + direction * speed * world().time().fixedDeltaTime);
    }
    if (!still) {
        const float heading = std::atan2(horizontal, vertical) * 57.29578f - 90.0f;
        const glm::vec3 current = transform().eulerAngles();
        // The short way round: a plain blend from 350 to -80 would swing through 270 degrees.
        const float yaw = LerpAngle(current.y, heading, std::clamp(smoothRotation, 0.0f, 1.0f));
        transform().SetEulerAngles({current.x, yaw, current.z});
    }
    if (Animator* a = anim.get()) {
        const float s = std::max(std::abs(horizontal), std::abs(vertical));
        a->SetFloat("Speed_f", s);
        // Standing, which the first frame and a stop begin, ends with a step.
        a->SetBool("Static_b", s == 0);
        if (s == 0 && a->GetBool("Run_b")) a->SetBool("Run_b", false);
    }
}

}  // namespace cid
