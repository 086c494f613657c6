#include "platform/animation/LimbAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace cid {

CID_REGISTER_COMPONENT(LimbAnimator);

void LimbAnimator::DeclareFields(FieldSet<LimbAnimator>& f) {
    f.Add("body", &LimbAnimator::body).Add("head", &LimbAnimator::head);
    f.Add("leftArm", &LimbAnimator::leftArm).Add("rightArm", &LimbAnimator::rightArm);
    f.Add("leftLeg", &LimbAnimator::leftLeg).Add("rightLeg", &LimbAnimator::rightLeg);
    f.Add("seenThrough", &LimbAnimator::seenThrough).Add("legLength", &LimbAnimator::legLength);
    f.Add("leftStep", &LimbAnimator::leftStep).Add("rightStep", &LimbAnimator::rightStep);
}

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// A frame longer than this (a stall, a debugger) moves the pose as far as this one.
constexpr float kLongestStep = 0.25f;

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Moves `value` towards `target`, most of the way in about 3 / `rate` seconds.
void Approach(float& value, float target, float rate, float dt) {
    value += (target - value) * (1 - std::exp(-rate * dt));
}

// What a standing figure does besides breathing, by its "Animation_int" (0..9; others
// wrap round).
enum class Gesture { Sway, LookAround, Wave, ShiftWeight, TapFoot };
constexpr Gesture kGestures[10] = {
    Gesture::Sway,    Gesture::LookAround, Gesture::Wave,       Gesture::ShiftWeight, Gesture::TapFoot,
    Gesture::TapFoot, Gesture::LookAround, Gesture::Wave,       Gesture::ShiftWeight, Gesture::LookAround,
};

// Pitch about x (a hanging limb swings forward for negative angles, an upright body
// leans forward for positive ones), roll about z (towards +x for positive angles),
// yaw about y; degrees.
glm::quat Turn(float pitch, float roll, float yaw = 0) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

}  // namespace

LimbAnimator::Joint LimbAnimator::Bind(const Handle<GameObject>& object) {
    Joint j;
    j.object = object;
    if (const GameObject* o = object.get()) {
        j.restPosition = o->transform().localPosition();
        j.restRotation = o->transform().localRotation();
    }
    return j;
}

void LimbAnimator::Start() {
    animator_ = Handle<Animator>(gameObject().GetComponentInParent<Animator>());
    body_ = Bind(body);
    head_ = Bind(head);
    leftArm_ = Bind(leftArm);
    rightArm_ = Bind(rightArm);
    leftLeg_ = Bind(leftLeg);
    rightLeg_ = Bind(rightLeg);
    // A fixed scatter from where the figure stands, so that a crowd does not breathe in step.
    const glm::vec3 p = transform().position();
    const float h = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f) * 43758.5453f;
    idleOffset_ = (h - std::floor(h)) * 10;
    ownGesture_ = static_cast<int>(idleOffset_);
}

LimbAnimator::Inputs LimbAnimator::Read() const {
    Inputs in;
    in.gesture = ownGesture_;
    const Animator* a = animator_.get();
    if (!a) return in;
    in.speed = std::clamp(a->GetFloat("Speed_f"), 0.0f, 1.0f);
    in.run = a->GetBool("Run_b");
    in.jump = a->GetBool("Jump_b");
    in.dead = a->GetBool("Death_b");
    in.deathType = a->GetInteger("DeathType_int");
    if (a->HasParameter("Animation_int")) in.gesture = a->GetInteger("Animation_int");
    return in;
}

void LimbAnimator::Update() {
    const float dt = std::min(world().time().deltaTime, kLongestStep);
    const Inputs in = Read();
    Blend(in, dt);
    const float moving = walk_ * (1 - jump_) * (1 - fall_);
    if (walk_ > 0.001f) {
        const float from = phase_;
        const float to = from + (0.9f + 0.9f * speed_ + 0.5f * run_) * dt;
        phase_ = to - std::floor(to);
        if (moving > 0.3f && !Step(from, to)) return;
    }
    idleTime_ += dt;
    if (const Renderer* seen = seenThrough.get(); seen && !seen->isVisible()) return;
    Pose();
}

void LimbAnimator::Blend(const Inputs& in, float dt) {
    gesture_ = in.gesture;
    if (in.dead && !dead_) fallSide_ = in.deathType % 2 == 1 ? 1.0f : -1.0f;
    dead_ = in.dead;
    const float walking = in.dead ? 0.0f : Smoothstep(0.01f, 0.12f, in.speed);
    Approach(walk_, walking, 10, dt);
    Approach(speed_, in.speed, 10, dt);
    Approach(run_, in.run && walking > 0 ? 1.0f : 0.0f, 8, dt);
    Approach(jump_, in.jump && !in.dead ? 1.0f : 0.0f, 14, dt);
    Approach(fall_, in.dead ? 1.0f : 0.0f, 6, dt);
}

bool LimbAnimator::Step(float from, float to) {
    // The contacts between `from` and `to` (which may run past 1 into the next cycle).
    const Handle<LimbAnimator> self(this);
    for (const float contact : {0.25f, 0.75f, 1.25f, 1.75f}) {
        if (contact <= from || contact > to) continue;
        Animator* a = animator_.get();
        if (!a) return true;
        const std::string& function = contact - std::floor(contact) < 0.5f ? leftStep : rightStep;
        if (!function.empty()) a->gameObject().SendMessage(function);
        if (!self || !runnable()) return false;
    }
    return true;
}

void LimbAnimator::Place(const Joint& joint, const glm::quat& turn, const glm::vec3& offset) {
    GameObject* o = joint.object.get();
    if (!o) return;
    Transform& t = o->transform();
    const glm::vec3 position = joint.restPosition + offset;
    const glm::quat rotation = glm::normalize(joint.restRotation * turn);
    // A limb at rest (the legs of a standing figure) leaves its part of the body unmoved.
    if (position == t.localPosition() && rotation == t.localRotation()) return;
    t.SetLocalPositionAndRotation(position, rotation);
}

float LimbAnimator::SoleHeight(const glm::quat& bodyTurn, const Joint& leg, const glm::quat& legTurn) const {
    if (!leg.object) return 0;
    const glm::vec3 sole = leg.restPosition + leg.restRotation * legTurn * glm::vec3(0, -legLength, 0);
    return (body_.restRotation * bodyTurn * sole).y;
}

void LimbAnimator::Pose() {
    const float fall = Smoothstep(0, 1, fall_);
    const float upright = (1 - jump_) * (1 - fall);
    const float moving = walk_ * upright;
    const float still = (1 - walk_) * (1 - fall);

    // The walk: legs and arms swing in opposition, wider and quicker with speed.
    const float s = std::sin(kTau * phase_);
    const float legSwing = moving * (24 + 12 * speed_ + 14 * run_) * s;
    const float armSwing = moving * (16 + 14 * speed_ + 26 * run_) * s;
    const float armsForward = -15 * run_ * moving;

    // Standing: breathing, a sway, and the gesture of the idle variant.
    const float t = idleTime_ + idleOffset_;
    const float breath = std::sin(kTau * t / 3);
    const float burst = std::clamp(2 * std::sin(kTau * t / 6), 0.0f, 1.0f) * still;
    float sway = 1.2f * std::sin(kTau * t / 4) * still;
    float headYaw = 0;
    float rightArmRoll = (4 + 2 * breath) * still;
    float rightArmPitch = 0;
    float rightLegPitch = 0;
    switch (kGestures[((gesture_ % 10) + 10) % 10]) {
        case Gesture::LookAround: headYaw = 25 * std::sin(kTau * t / 7) * still; break;
        case Gesture::Wave:
            rightArmRoll += burst * (150 + 20 * std::sin(kTau * t * 1.5f) - rightArmRoll);
            rightArmPitch = -10 * burst;
            break;
        case Gesture::ShiftWeight: sway += 3 * std::sin(kTau * t / 3.5f) * still; break;
        case Gesture::TapFoot: rightLegPitch = -10 * std::max(0.0f, std::sin(kTau * t * 2)) * burst; break;
        case Gesture::Sway: break;
    }

    // The jump: legs tucked, arms up; the fall: the body laid flat, arms out.
    const float tuck = -35 * jump_ * (1 - fall);
    const float armsUp = 140 * jump_ * (1 - fall) + 70 * fall;

    const float lean = (3 * walk_ + 7 * run_) * upright;
    const glm::quat bodyTurn = Turn(lean - fallSide_ * 90 * fall, sway);
    const glm::quat leftLegTurn = Turn(-legSwing + tuck, 0), rightLegTurn = Turn(legSwing + tuck + rightLegPitch, 0);
    // Standing or striding, the lower foot rests on the ground; lying, the body's side does.
    const float ground =
        std::min(SoleHeight(bodyTurn, leftLeg_, leftLegTurn), SoleHeight(bodyTurn, rightLeg_, rightLegTurn));
    const glm::vec3 bodyOffset(0, -ground * (1 - jump_) * (1 - fall) + 0.01f * breath * still + 0.17f * fall, 0);
    Place(body_, bodyTurn, bodyOffset);
    Place(head_, Turn(0, 0, headYaw), {});
    Place(leftArm_, Turn(armSwing + armsForward, -(4 + 2 * breath) * still - armsUp), {});
    Place(rightArm_, Turn(-armSwing + armsForward + rightArmPitch, rightArmRoll + armsUp), {});
    Place(leftLeg_, leftLegTurn, {});
    Place(rightLeg_, rightLegTurn, {});
}

}  // namespace cid
