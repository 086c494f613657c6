#pragma once
// A simple animated picture on a video slide: the object glides, turns and bobs from
// where it stood when its slide began; with `repeatAfter` it starts over at that
// interval (a drop that falls again and again). A function of the time since the slide
// began, so every render of a script draws the same frames.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class SlideMotion : public Behaviour {
public:
    glm::vec3 velocity{0.0f};  // units per second
    glm::vec3 spin{0.0f};      // Euler degrees per second
    float bob = 0;             // height of an up-and-down swing
    float bobRate = 1;         // swings per second
    float repeatAfter = 0;     // seconds; 0 never starts over
    float delay = 0;           // seconds of standing still first

    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<SlideMotion>& f);

private:
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1, 0, 0, 0};
    double elapsed_ = 0;
    bool captured_ = false;
};

}  // namespace cid
