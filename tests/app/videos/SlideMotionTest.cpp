// A clip's people move as the town's do: carried over the ground, a person walks at the
// pace it is carried (after its delay, standing before); standing, it plays the gesture
// its slide names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/videos/SlideMotion.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

class SlideMotionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.GameTemplates()); }

    // A person on the slide with this motion, before the camera; the first frame has run.
    Animator& Person(const std::string& motion) {
        ++slides_;
        EXPECT_TRUE(game.Scene("scene: Slide " + std::to_string(slides_) +
                               "\nobjects:\n"
                               "  - {name: Câmera, position: [0, 1, -6], components: [{type: Camera}]}\n"
                               "  - instance: Pessoa\n    name: Gente\n"
                               "    components: [{type: Animator}, {type: SlideMotion, " +
                               motion + "}]\n"));
        game.Frames();
        return *game.Get<Animator>("Gente");
    }
    // How far the left leg turns from where it stood over the next `frames`.
    float LegSwing(int frames) {
        const Transform& leg = *game.Find("Gente")->transform().Find("Corpo/Perna Esquerda");
        const glm::quat rest = leg.localRotation();
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            game.Frames();
            most = std::max(most, 1 - std::abs(glm::dot(rest, leg.localRotation())));
        }
        return most;
    }

    GameHarness game;

private:
    int slides_ = 0;
};

TEST_F(SlideMotionTest, APersonCarriedAlongTheGroundWalksAtItsPace) {
    const Animator& a = Person("velocity: [0.6, 0, -0.8]");
    EXPECT_FLOAT_EQ(a.GetFloat("Speed_f"), 1.0f / SlideMotion::kRunSpeed);
    EXPECT_GT(LegSwing(30), 0.01f);
}

TEST_F(SlideMotionTest, APersonStandsThroughItsDelayAndWhileCarriedOnlyUpOrDown) {
    const Animator& waiting = Person("velocity: [2, 0, 0], delay: 1");
    EXPECT_EQ(waiting.GetFloat("Speed_f"), 0);
    EXPECT_LT(LegSwing(40), 1e-4f);
    game.Seconds(1);
    EXPECT_FLOAT_EQ(waiting.GetFloat("Speed_f"), 0.5f);

    const Animator& rising = Person("velocity: [0, 3, 0], bob: 0.2");
    EXPECT_EQ(rising.GetFloat("Speed_f"), 0);
}

TEST_F(SlideMotionTest, AStandingPersonPlaysTheGestureItsSlideNames) {
    EXPECT_EQ(Person("gesture: 2").GetInteger("Animation_int"), 2);
    EXPECT_FALSE(Person("spin: [0, 30, 0]").HasParameter("Animation_int")) << "its own gesture";
}

}  // namespace
}  // namespace cid::test
