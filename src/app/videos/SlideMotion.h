#pragma once
// A simple animated picture on a video slide: the object glides, turns and bobs from
// where it stood when its slide began; with `repeatAfter` it starts over at that
// interval (a drop that falls again and again). A function of the time since the slide
// began, so every render of a script draws the same frames.
//
// A person (an animator on the object or above it) walks while it is carried over the
// ground, its "Speed_f" the ground speed over kRunSpeed, and stands still otherwise;
// standing, it plays the gesture `gesture` names through "Animation_int" (0 sways, 1
// looks around, 2 waves, 3 shifts its weight, 4 taps a foot), or one of its own for -1.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;

class SlideMotion : public Behaviour {
public:
    glm::vec3 velocity{0.0f};  // units per second
    glm::vec3 spin{0.0f};      // Euler degrees per second
    float bob = 0;             // height of an up-and-down swing
    float bobRate = 1;         // swings per second
    float repeatAfter = 0;     // seconds; 0 never starts over
    float delay = 0;           // seconds of standing still first
    int gesture = -1;

    static constexpr float kRunSpeed = 4;  // units per second at "Speed_f" 1

    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<SlideMotion>& f);

private:
    void Animate(bool carried);

    Handle<Animator> animator_;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1, 0, 0, 0};
    double elapsed_ = 0;
    bool captured_ = false;
};

}  // namespace cid
