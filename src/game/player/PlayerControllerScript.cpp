#include "game/player/PlayerControllerScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/SceneNames.h"
#include "game/player/WindowEvent.h"
#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Joystick.h"

namespace cid {
namespace {

float DeadZone(float v) { return std::abs(v) < PlayerControllerScript::kDeadZone ? 0.0f : v; }

std::string ParameterValue(const Animator::Parameter& p) {
    switch (p.type) {
        case AnimatorParameterType::Float: return WorldDump::Number(p.f);
        case AnimatorParameterType::Int: return std::to_string(p.i);
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: return p.b ? "true" : "false";
    }
    return "null";
}

// The avatar and what its animator holds: the state and every parameter.
const bool kDumped = WorldDump::AddState("avatar", [](World& world, WorldDump::Properties& out) {
    const GameObject* avatar = world.FindWithTag(names::kPlayerTag);
    out.emplace_back("name", avatar ? WorldDump::Quote(avatar->name()) : "null");
    const Animator* animator = avatar ? avatar->GetComponent<Animator>() : nullptr;
    if (!animator) return;
    out.emplace_back("animatorState", WorldDump::Quote(animator->currentState()));
    WorldDump::Properties parameters;
    for (const Animator::Parameter& p : animator->parameters()) parameters.emplace_back(p.name, ParameterValue(p));
    out.emplace_back("animatorParameters", WorldDump::Object(parameters));
});

}  // namespace

CID_REGISTER_COMPONENT(PlayerControllerScript);

void PlayerControllerScript::DeclareFields(FieldSet<PlayerControllerScript>& f) {
    f.Add("canMove", &PlayerControllerScript::canMove)
        .Add("speed", &PlayerControllerScript::speed)
        .Add("smoothRotation", &PlayerControllerScript::smoothRotation);
    f.Method("SetMovement", &PlayerControllerScript::SetMovement)
        .Method("SpeedUp", &PlayerControllerScript::SpeedUp)
        .Method("SlowDown", &PlayerControllerScript::SlowDown);
    f.Find("joystick", &PlayerControllerScript::joystick, ByTag(names::kGameControllerTag), LookupWhen::Creation)
        .Find("runButtonEvent", &PlayerControllerScript::runButtonEvent, ByName(names::kRunButton),
              LookupWhen::Creation, Need::Optional);
}

void PlayerControllerScript::Awake() {
    rigidbody = Handle<Rigidbody>(GetComponent<Rigidbody>());
    anim = Handle<Animator>(GetComponent<Animator>());
    if (EventTrigger* trigger = runButtonEvent.get()) {
        const Handle<Behaviour> self(this);
        trigger->pointerDown.AddListener(self, [this](const PointerEvent&) { SpeedUp(); });
        trigger->pointerUp.AddListener(self, [this](const PointerEvent&) { SlowDown(); });
    }
}

void PlayerControllerScript::OnDestroy() {
    // The button outlives avatars that are replaced within a scene.
    if (EventTrigger* trigger = runButtonEvent.get()) {
        trigger->pointerDown.RemoveListeners(Handle<Behaviour>(this));
        trigger->pointerUp.RemoveListeners(Handle<Behaviour>(this));
    }
}

void PlayerControllerScript::Start() {
    if (Animator* a = anim.get()) {
        a->SetFloat("Speed_f", 0);
        a->SetBool("Static_b", true);
    }
    horizontal = vertical = 0;
    // A window already open holds the avatar, as it greys the joystick out; the last
    // window to close lets it go.
    canMove = !WindowEvent::HoldIfOpen(*this);
}

void PlayerControllerScript::Update() {
    if (!canMove) {
        horizontal = vertical = 0;
        if (Animator* a = anim.get()) a->SetBool("Static_b", true);
        return;
    }
    const Joystick* stick = joystick.get();
    if (!stick) {
        // A stick that is gone must not leave the avatar walking on its last values.
        horizontal = vertical = 0;
        return;
    }
    horizontal = DeadZone(stick->Horizontal());
    vertical = DeadZone(stick->Vertical());
}

void PlayerControllerScript::FixedUpdate() {
    Move(world().time().fixedDeltaTime);
    Turn();
    Animate();
}

void PlayerControllerScript::Move(float dt) {
    Rigidbody* body = rigidbody.get();
    const glm::vec3 direction(-vertical, 0, horizontal);
    // At rest the body is left alone, so a placement made elsewhere in this step stands.
    if (!body || (horizontal == 0 && vertical == 0)) return;
    body->MovePosition(body->position() + glm::normalize(direction) * speed * dt);
}

void PlayerControllerScript::Turn() {
    if (horizontal == 0 && vertical == 0) return;
    const float heading = std::atan2(horizontal, vertical) * 57.29578f - 90.0f;
    const glm::vec3 current = transform().eulerAngles();
    // LerpAngle takes the short way round: a plain lerp from 350 to -80 would swing
    // the avatar through 270 degrees when smoothing.
    const float yaw = LerpAngle(current.y, heading, std::clamp(smoothRotation, 0.0f, 1.0f));
    transform().SetEulerAngles({current.x, yaw, current.z});
}

void PlayerControllerScript::Animate() {
    Animator* a = anim.get();
    if (!a) return;
    const float s = std::max(std::abs(horizontal), std::abs(vertical));
    a->SetFloat("Speed_f", s);
    // Standing, which the first frame and a holding window begin, ends with a step.
    a->SetBool("Static_b", s == 0);
    if (s == 0 && a->GetBool("Run_b")) a->SetBool("Run_b", false);
}

void PlayerControllerScript::SpeedUp() {
    if (!running_) {
        walkingSpeed_ = speed;
        speed = walkingSpeed_ * kRunFactor;
        running_ = true;
    }
    if (Animator* a = anim.get()) a->SetBool("Run_b", true);
}

void PlayerControllerScript::SlowDown() {
    if (running_) {
        speed = walkingSpeed_;
        running_ = false;
    }
    if (Animator* a = anim.get()) a->SetBool("Run_b", false);
}

}  // namespace cid
