/*
 * Steps a World at 60 frames a second and checks when a particle effect counts as playing. A
 * one-shot effect ends once its duration of scaled game time has passed, a looping one goes on
 * until its object is switched off, and Play on a running effect leaves its clock alone.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace cid {
namespace {

void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
}

TEST(ParticleSystemTest, PlaysForItsDurationOfGameTimeUnlessLooping) {
    World world;
    GameObject& o = world.CreateObject("FX");
    // Activation starts the effect, so the object stays off until duration and loop are set.
    o.SetActive(false);
    auto& fx = o.AddComponent<ParticleSystem>();
    fx.duration = 1;
    fx.loop = false;
    o.SetActive(true);  // playOnAwake
    EXPECT_TRUE(fx.isPlaying());

    StepFrames(world, 50);
    world.time().timeScale = 0;  // a paused game holds the effect
    StepFrames(world, 100);
    EXPECT_TRUE(fx.isPlaying());
    world.time().timeScale = 1;
    // 50 + 9 = 59 frames make 0.98 s, and two more pass the 1 s duration; the 100 paused frames
    // add nothing.
    StepFrames(world, 9);
    EXPECT_TRUE(fx.isPlaying());
    StepFrames(world, 2);
    EXPECT_FALSE(fx.isPlaying());

    fx.Play();  // a finished effect starts over
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FLOAT_EQ(fx.time(), 0);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
}

TEST(ParticleSystemTest, ALoopingEffectPlaysUntilStoppedOrDeactivated) {
    World world;
    GameObject& o = world.CreateObject("FX");
    auto& fx = o.AddComponent<ParticleSystem>();
    fx.duration = 2;
    StepFrames(world, 300);
    EXPECT_TRUE(fx.isPlaying());
    // 300 frames are 5 s, which is two whole rounds of 2 s and 1 s into the third.
    EXPECT_NEAR(fx.time(), 1.0f, 1e-3f);
    o.SetActive(false);
    EXPECT_FALSE(fx.isPlaying());
}

TEST(ParticleSystemTest, PlayingOnDoesNotRestart) {
    World world;
    auto& fx = world.CreateObject("FX").AddComponent<ParticleSystem>();
    fx.loop = false;
    fx.duration = 1;
    StepFrames(world, 30);
    fx.Play();
    // 30 + 31 = 61 frames pass 1 s only if the second Play kept the clock; after a restart just 31
    // would count.
    StepFrames(world, 31);
    EXPECT_FALSE(fx.isPlaying());
}

}  // namespace
}  // namespace cid
