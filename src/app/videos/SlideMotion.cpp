/*
 * Places the object from its starting pose and the time since it was enabled, rather than adding
 * to the last pose, so no error builds up. OnEnable resets that time and Update derives position,
 * rotation and the animator's values from it.
 */
#include "app/videos/SlideMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(SlideMotion);

void SlideMotion::DeclareFields(FieldSet<SlideMotion>& f) {
    f.Add("velocity", &SlideMotion::velocity).Add("spin", &SlideMotion::spin).Add("bob", &SlideMotion::bob);
    f.Add("bobRate", &SlideMotion::bobRate).Add("repeatAfter", &SlideMotion::repeatAfter).Add("delay", &SlideMotion::delay);
    f.Add("gesture", &SlideMotion::gesture);
}

void SlideMotion::OnEnable() {
    // The pose the file gave, so a slide shown again starts where it did the first time.
    if (!captured_) {
        startPosition_ = transform().localPosition();
        startRotation_ = transform().localRotation();
        animator_ = Handle<Animator>(gameObject().GetComponentInParent<Animator>());
        captured_ = true;
    }
    elapsed_ = 0;
    // Applied at once, so a slide shown again does not keep the pose it ended with.
    Update();
}

void SlideMotion::Update() {
    // With delay 1 and repeatAfter 2, an elapsed time of 4.5 gives 3.5 after the delay and 1.5
    // into the second round.
    double t = std::max(0.0, elapsed_ - delay);
    if (repeatAfter > 0) t = std::fmod(t, static_cast<double>(repeatAfter));
    const auto s = static_cast<float>(t);
    const float swing = bob * std::sin(glm::two_pi<float>() * bobRate * s);
    transform().SetLocalPosition(startPosition_ + velocity * s + glm::vec3(0, swing, 0));
    // Multiplied on the right, so the spin turns about the object's own axes as the starting
    // rotation left them.
    transform().SetLocalRotation(startRotation_ * glm::quat(glm::radians(spin * s)));
    Animate(elapsed_ >= delay);
    elapsed_ += world().time().deltaTime;
}

void SlideMotion::Animate(bool carried) {
    Animator* a = animator_.get();
    if (!a) return;
    // Height is left out: falling or rising is not walking.
    const float ground = carried ? glm::length(glm::vec2(velocity.x, velocity.z)) : 0.0f;
    // A velocity of (2, 5, 0) gives 2 / 4 = 0.5; (3, 0, 4) gives 5 / 4, held at 1.
    a->SetFloat("Speed_f", std::min(ground / kRunSpeed, 1.0f));
    if (gesture >= 0) a->SetInteger("Animation_int", gesture);
}

}  // namespace cid
