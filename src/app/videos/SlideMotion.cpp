#include "app/videos/SlideMotion.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(SlideMotion);

void SlideMotion::DeclareFields(FieldSet<SlideMotion>& f) {
    f.Add("velocity", &SlideMotion::velocity).Add("spin", &SlideMotion::spin).Add("bob", &SlideMotion::bob);
    f.Add("bobRate", &SlideMotion::bobRate).Add("repeatAfter", &SlideMotion::repeatAfter).Add("delay", &SlideMotion::delay);
}

void SlideMotion::OnEnable() {
    // The pose the file gave, so a slide shown again starts where it did the first time.
    if (!captured_) {
        startPosition_ = transform().localPosition();
        startRotation_ = transform().localRotation();
        captured_ = true;
    }
    elapsed_ = 0;
    Update();
}

void SlideMotion::Update() {
    double t = std::max(0.0, elapsed_ - delay);
    if (repeatAfter > 0) t = std::fmod(t, static_cast<double>(repeatAfter));
    const auto s = static_cast<float>(t);
    const float swing = bob * std::sin(glm::two_pi<float>() * bobRate * s);
    transform().SetLocalPosition(startPosition_ + velocity * s + glm::vec3(0, swing, 0));
    transform().SetLocalRotation(startRotation_ * glm::quat(glm::radians(spin * s)));
    elapsed_ += world().time().deltaTime;
}

}  // namespace cid
