/*
 * Walks a jointed figure through fixed time steps and checks the pose and footsteps it gets from
 * the Animator's parameters. The fixture puts the animator and the footstep listener on the root,
 * and the limbs below it. A test sets parameters such as Speed_f, steps the world, then reads the
 * limbs' rotations back as directions. Footsteps collect in `heard` on the root, so a test that
 * measures one stretch of movement clears that list first. Each parameter has to be set before the
 * step that is meant to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/LimbAnimator.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace cid {
namespace {

// Hears the footsteps by name, and can take the figure away at one (telling `survivor`,
// which outlives it).
class Feet : public Behaviour {
public:
    std::vector<std::string> heard;
    // Null means that steps are only recorded. When it is set, the first step also destroys the
    // walker.
    int* survivor = nullptr;

    void caminhada() { Heard("left"); }
    void caminhada2() { Heard("right"); }

    // The strings are the names the footsteps are called by, so they have to stay the same even if
    // the C++ methods are renamed.
    static void DeclareFields(FieldSet<Feet>& f) {
        f.Method("caminhada", &Feet::caminhada).Method("caminhada2", &Feet::caminhada2);
    }

private:
    void Heard(const char* foot) {
        heard.emplace_back(foot);
        if (!survivor) return;
        // Counted before Destroy, because that call takes the object holding this component;
        // nothing of the component is used after it.
        ++*survivor;
        world().Destroy(gameObject());
    }
};
CID_REGISTER_COMPONENT(Feet);

constexpr double kFrame = 1.0 / 60;
constexpr float kLegLength = 0.8f;

// A walker as the person model builds one: an animator on the root, the figure below
// it with a body at the feet, a head, shoulders and hips.
class LimbAnimatorTest : public testing::Test {
protected:
    // Members are initialised in this order: the world before its objects, and each parent before
    // its children. The references own nothing; the objects belong to the world.
    World world;
    GameObject& root = world.CreateObject("Walker");
    Feet& feet = root.AddComponent<Feet>();
    Animator& animator = root.AddComponent<Animator>();
    GameObject& figure = Child(root, "Figure", {});
    GameObject& body = Child(figure, "Body", {});
    GameObject& head = Child(body, "Head", {0, 1.32f, 0});
    GameObject& leftArm = Child(body, "Left Arm", {-0.32f, 1.24f, 0});
    GameObject& rightArm = Child(body, "Right Arm", {0.32f, 1.24f, 0});
    // The hips sit one leg length above the body's origin, so a straight leg ends at height 0.8 -
    // 0.8 = 0, which is the ground the walking test measures against.
    GameObject& leftLeg = Child(body, "Left Leg", {-0.12f, kLegLength, 0});
    GameObject& rightLeg = Child(body, "Right Leg", {0.12f, kLegLength, 0});

    void SetUp() override {
        // The component is added while the figure is inactive, so its handles and leg length are
        // all filled in before it first becomes active.
        figure.SetActive(false);
        LimbAnimator& limbs = figure.AddComponent<LimbAnimator>();
        limbs.body = Handle<GameObject>(body);
        limbs.head = Handle<GameObject>(head);
        limbs.leftArm = Handle<GameObject>(leftArm);
        limbs.rightArm = Handle<GameObject>(rightArm);
        limbs.leftLeg = Handle<GameObject>(leftLeg);
        limbs.rightLeg = Handle<GameObject>(rightLeg);
        limbs.legLength = kLegLength;
        figure.SetActive(true);
    }

    GameObject& Child(GameObject& parent, const char* name, glm::vec3 position) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        // Set after parenting, so the position is an offset in the parent's space.
        o.transform().SetLocalPosition(position);
        return o;
    }

    // Where a hanging limb's end points from its joint, in the body's space, -1..1:
    // forwards (+z), and up.
    static float Reach(const GameObject& limb) { return (limb.transform().localRotation() * glm::vec3(0, -1, 0)).z; }
    // A hanging limb gives -1, a level one 0 and one pointing straight up 1; a value of 0.5 is 30
    // degrees above level.
    static float Raise(const GameObject& limb) { return (limb.transform().localRotation() * glm::vec3(0, -1, 0)).y; }
    // Measured in world space, so it takes in the body's drop as well as the leg's own swing.
    float Sole(const GameObject& leg) const { return leg.transform().TransformPoint({0, -kLegLength, 0}).y; }

    void Walk(float speed, bool run = false) {
        animator.SetFloat("Speed_f", speed);
        animator.SetBool("Run_b", run);
    }
};

TEST_F(LimbAnimatorTest, AWalkSwingsArmsAgainstLegsAndStepsWhereEachFootLands) {
    Walk(0.5f);
    float mostForward = 0, mostBack = 0;
    std::size_t stepsSeen = 0;
    for (int frame = 0; frame < 240; ++frame) {
        world.Step(kFrame);
        const float leg = Reach(leftLeg), arm = Reach(leftArm);
        mostForward = std::max(mostForward, leg);
        mostBack = std::min(mostBack, leg);
        // Near the upright the swing changes sign and the product says little, so only a clear
        // swing is judged. A negative product means that arm and leg point opposite ways.
        if (std::abs(leg) > 0.1f) {
            EXPECT_LT(leg * arm, 0) << "frame " << frame << ": the left arm swings with the left leg";
        }
        // The planted foot stays on the ground: the body drops as the legs spread.
        EXPECT_NEAR(std::min(Sole(leftLeg), Sole(rightLeg)), 0, 0.01f) << "frame " << frame;
        // The index carries over between frames, so each footstep is judged against the pose of
        // the very frame in which it was heard.
        for (; stepsSeen < feet.heard.size(); ++stepsSeen) {
            const bool left = feet.heard[stepsSeen] == "left";
            EXPECT_GT(Reach(left ? leftLeg : rightLeg), 0.2f) << "a foot lands ahead of the body";
            EXPECT_LT(Reach(left ? rightLeg : leftLeg), -0.2f) << "while the other is behind";
        }
    }
    EXPECT_GT(mostForward, 0.3f);
    EXPECT_LT(mostBack, -0.3f);
    // Without a minimum, the alternation check below would also pass on an empty list.
    ASSERT_GE(feet.heard.size(), 6u);
    for (std::size_t i = 1; i < feet.heard.size(); ++i) EXPECT_NE(feet.heard[i], feet.heard[i - 1]) << "feet alternate";
}

TEST_F(LimbAnimatorTest, FasterAndRunningStridesAreWiderAndQuicker) {
    struct Gait {
        float speed;
        bool run;
        float swing = 0;
        std::size_t steps = 0;
    };
    // Ordered from the gentlest gait to the strongest, because each one is compared with the one
    // before it.
    std::vector<Gait> gaits{{0.2f, false}, {1, false}, {1, true}};
    for (Gait& g : gaits) {
        Walk(g.speed, g.run);
        world.Step(1);  // settles into the gait
        // Steps heard while settling belong partly to the previous gait, so the count starts
        // afresh here.
        feet.heard.clear();
        for (int frame = 0; frame < 300; ++frame) {
            world.Step(kFrame);
            g.swing = std::max(g.swing, Reach(rightLeg));
        }
        g.steps = feet.heard.size();
    }
    for (std::size_t i = 1; i < gaits.size(); ++i) {
        EXPECT_GT(gaits[i].swing, gaits[i - 1].swing + 0.05f) << "gait " << i;
        EXPECT_GT(gaits[i].steps, gaits[i - 1].steps) << "gait " << i;
    }
    // An NPC's stroll (Speed_f 0.2) is a clear walk, about two steps a second.
    EXPECT_GE(gaits[0].steps, 9u);
}

TEST_F(LimbAnimatorTest, StandingItBreathesAndSwaysWithFeetStillAndNoSteps) {
    Walk(0);
    glm::quat first{};
    float turned = 0;
    for (int frame = 0; frame < 300; ++frame) {
        world.Step(kFrame);
        // The reference is the pose after the first step, not the one the figure was built with,
        // so a fixed lean would not pass for swaying.
        if (frame == 0) first = body.transform().localRotation();
        // The inverse of the first rotation times the current one is the turn between the two; its
        // angle is the size of the sway.
        turned = std::max(turned, glm::angle(glm::inverse(first) * body.transform().localRotation()));
        EXPECT_LT(std::abs(Reach(leftLeg)), 0.01f);
        EXPECT_LT(std::abs(Reach(rightLeg)), 0.01f);
    }
    EXPECT_GT(turned, glm::radians(1.0f)) << "a standing person is not a statue";
    EXPECT_TRUE(feet.heard.empty());
}

TEST_F(LimbAnimatorTest, TheWavingVariantRaisesOneHandAboveTheShoulder) {
    animator.SetInteger("Animation_int", 2);
    // Both start at the lowest value Raise can give, so the maximum comes from the frames
    // themselves. Ten seconds are watched, and the left arm must stay near hanging in all of them.
    float right = -1, left = -1;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step(kFrame);
        right = std::max(right, Raise(rightArm));
        left = std::max(left, Raise(leftArm));
    }
    EXPECT_GT(right, 0.5f);
    EXPECT_LT(left, -0.9f);
}

TEST_F(LimbAnimatorTest, AJumpLiftsBothArms) {
    Walk(1, true);
    world.Step(1);
    animator.SetBool("Jump_b", true);
    // Half a second is allowed for the arms to go up, and the same again below for them to sink
    // under shoulder level.
    for (int frame = 0; frame < 30; ++frame) world.Step(kFrame);
    EXPECT_GT(Raise(leftArm), 0.5f);
    EXPECT_GT(Raise(rightArm), 0.5f);
    animator.SetBool("Jump_b", false);
    for (int frame = 0; frame < 30; ++frame) world.Step(kFrame);
    EXPECT_LT(Raise(leftArm), 0);
}

TEST_F(LimbAnimatorTest, DeathLaysTheBodyDownOnTheSideItsTypeNames) {
    struct Fall {
        int type;
        float headTowardsZ;  // +1 forwards, -1 backwards
    };
    for (const Fall& fall : {Fall{1, -1}, Fall{0, 1}}) {
        SCOPED_TRACE(fall.type);
        // Both falls use the same walker, so the second round has to bring it back from lying down
        // before it can run and fall again.
        animator.SetBool("Death_b", false);
        world.Step(2);
        Walk(1, true);
        world.Step(1);
        // The type and the flag are both in place before the next step, so the fall begins with
        // its direction known.
        animator.SetInteger("DeathType_int", fall.type);
        animator.SetBool("Death_b", true);
        feet.heard.clear();
        world.Step(kFrame);
        for (int frame = 0; frame < 90; ++frame) world.Step(kFrame);
        // The body's own up axis in world space: y near 0 means lying level, and z tells where the
        // head points. For type 1 a z of about -1 times -1 gives about 1, which passes the 0.9
        // limit.
        const glm::vec3 up = body.transform().rotation() * glm::vec3(0, 1, 0);
        EXPECT_LT(std::abs(up.y), 0.1f) << "lying flat";
        EXPECT_GT(up.z * fall.headTowardsZ, 0.9f);
        EXPECT_GT(body.transform().position().y, 0.1f) << "on the ground, not half in it";
        EXPECT_TRUE(feet.heard.empty()) << "no steps while falling";
    }
}

TEST_F(LimbAnimatorTest, UnseenItKeepsItsPoseButStillSteps) {
    // No camera in this world: the torso is never seen.
    figure.GetComponent<LimbAnimator>()->seenThrough = Handle<Renderer>(body.AddComponent<MeshRenderer>());
    Walk(1);
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);
    // Exact equality works because the leg must still have the unturned rotation it started with.
    EXPECT_EQ(leftLeg.transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_GE(feet.heard.size(), 4u);
}

TEST_F(LimbAnimatorTest, AFootstepThatRemovesTheWalkerEndsThePoseSafely) {
    int stepsHeard = 0;
    feet.survivor = &stepsHeard;
    // A handle can be asked afterwards whether its component still exists. The fixture's
    // references to the walker must not be used once the step has destroyed it.
    const Handle<LimbAnimator> limbs(figure.GetComponent<LimbAnimator>());
    Walk(1);
    for (int frame = 0; frame < 120; ++frame) world.Step(kFrame);
    // Exactly one: the loop runs on for the rest of the two seconds, but a removed walker takes no
    // second step.
    EXPECT_EQ(stepsHeard, 1);
    EXPECT_FALSE(limbs);
}

TEST_F(LimbAnimatorTest, WithoutAnAnimatorItStandsAndBreathes) {
    World alone;
    GameObject& figureAlone = alone.CreateObject("Figure");
    GameObject& bodyAlone = alone.CreateObject("Body");
    bodyAlone.transform().SetParent(&figureAlone.transform(), false);
    figureAlone.SetActive(false);
    // Only the body is given; the head and limb handles stay unset, and the figure must still move
    // without them.
    figureAlone.AddComponent<LimbAnimator>().body = Handle<GameObject>(bodyAlone);
    figureAlone.SetActive(true);
    for (int frame = 0; frame < 120; ++frame) alone.Step(kFrame);
    EXPECT_NE(bodyAlone.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace cid
