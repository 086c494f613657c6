#pragma once
// Poses a jointed figure from the parameters an animator holds, with no clips: the
// legs and arms swing about their hip and shoulder in a walk that quickens and widens
// with "Speed_f" and turns into a run with "Run_b"; the body drops as the legs spread,
// so the lower foot stays on the ground. Standing, the figure breathes and sways and
// plays the gesture its "Animation_int" names (looking around, waving, shifting its
// weight, tapping a foot), or without that parameter one picked from where it stands;
// "Jump_b" tucks the legs and lifts the arms, "Death_b" lays it down, forwards or
// backwards by "DeathType_int".
//
// Each foot's contact with the ground calls `leftStep` / `rightStep` by name on the
// animator's object, as a clip event would, so footsteps fall where the feet land.
//
// The animator is the nearest one on this object or above it; without one the figure
// just stands, breathes and gestures. The limbs' placements at the first frame are their
// rest pose, and every pose is a turn from it. While no camera sees `seenThrough` (a
// part that shows whenever the figure does), the figure keeps its last pose: a town of
// people costs only those in view. Its feet still step.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Animator;
class Renderer;

class LimbAnimator : public Behaviour {
public:
    Handle<GameObject> body;  // turns and drops as a whole: pivot at the feet
    Handle<GameObject> head;  // pivot at the neck
    Handle<GameObject> leftArm, rightArm;  // pivots at the shoulders
    Handle<GameObject> leftLeg, rightLeg;  // pivots at the hips
    Handle<Renderer> seenThrough;          // empty or gone: always posed
    float legLength = 0.8f;                // hip to sole, for the body's drop
    std::string leftStep = "caminhada";
    std::string rightStep = "caminhada2";

    void Start() override;
    void Update() override;

    // Where the walk is in its cycle, 0..1: the left foot lands at 0.25, the right at 0.75.
    float cyclePhase() const { return phase_; }

    static void DeclareFields(FieldSet<LimbAnimator>& f);

private:
    struct Joint {
        Handle<GameObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1, 0, 0, 0};
    };
    struct Inputs {
        float speed = 0;
        bool run = false, jump = false, dead = false;
        int deathType = 0, gesture = 0;
    };

    static Joint Bind(const Handle<GameObject>& object);
    Inputs Read() const;
    void Blend(const Inputs& in, float dt);
    // False when a footstep's receiver removed or stopped this figure.
    bool Step(float from, float to);
    void Pose();
    // A sole's height over the figure's feet, with the body and the leg so turned.
    float SoleHeight(const glm::quat& bodyTurn, const Joint& leg, const glm::quat& legTurn) const;
    static void Place(const Joint& joint, const glm::quat& turn, const glm::vec3& offset);

    Handle<Animator> animator_;
    Joint body_, head_, leftArm_, rightArm_, leftLeg_, rightLeg_;
    int gesture_ = 0;
    int ownGesture_ = 0;
    float phase_ = 0;
    float idleTime_ = 0;
    float idleOffset_ = 0;  // so that a crowd does not breathe in step
    float walk_ = 0, speed_ = 0, run_ = 0, jump_ = 0, fall_ = 0;
    float fallSide_ = 1;
    bool dead_ = false;
};

}  // namespace cid
