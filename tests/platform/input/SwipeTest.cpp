/*
 * Checks how the movement of a touch in one frame is read as a swipe. Each axis is rounded to a
 * whole number, and the larger one gives the direction if its size is above the threshold. Only a
 * lone touch in the Moved phase counts.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Swipe.h"

namespace cid::test {
namespace {

TEST(Swipe, RoundedMovementMustPassTheThreshold) {
    struct Case {
        glm::vec2 delta;
        float threshold;
        SwipeDirection expected;
    };
    // In the row with -0.5 and 0.5 both halves round to 0, which does not pass even a threshold of
    // 0. Next, -1.5 rounds to -2, and its size 2 passes 1.
    const Case cases[] = {
        {{1.4f, 0}, 1, SwipeDirection::None},   // rounds to 1: equal is not enough
        {{1.5f, 0}, 1, SwipeDirection::Right},  // rounds to 2
        {{2.5f, 0}, 2, SwipeDirection::None},   // halves go to even: 2
        {{3.5f, 0}, 3, SwipeDirection::Right},  // 4
        {{-0.5f, 0.5f}, 0, SwipeDirection::None},
        {{-1.5f, 0}, 1, SwipeDirection::Left},
        {{5, 5}, 5, SwipeDirection::None},
        {{6, 6}, 5, SwipeDirection::Up},  // a tie goes to the vertical axis
        {{6, -6}, 5, SwipeDirection::Down},
        {{-8, 7.5f}, 5, SwipeDirection::Up},  // 7.5 rounds to 8: a tie again
        {{-9, 7.5f}, 5, SwipeDirection::Left},
        {{2, -30}, 5, SwipeDirection::Down},
        {{30, 2}, 5, SwipeDirection::Right},
    };
    for (const Case& c : cases) {
        Touch t{0, TouchPhase::Moved, {100, 100}, c.delta};
        EXPECT_EQ(Swipe::Read(t, c.threshold).direction, c.expected)
            << "delta " << c.delta.x << ", " << c.delta.y << " threshold " << c.threshold;
    }
}

TEST(Swipe, OnlyAMovingTouchAndOnlyOneFinger) {
    // A movement of 40 against a threshold of 1 leaves the phase as the only reason for None.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled})
        EXPECT_EQ(Swipe::Read(Touch{0, phase, {0, 0}, {40, 0}}, 1).direction, SwipeDirection::None) << ToString(phase);

    Input in;
    // Pressed before BeginFrame, so that the move belongs to a later frame than the press and does
    // not read as Began.
    in.TouchDown(0, {0, 0});
    in.BeginFrame();
    in.TouchMove(0, {40, 0});
    EXPECT_EQ(Swipe::Read(in, 1).direction, SwipeDirection::Right);
    in.TouchDown(1, {500, 500});
    EXPECT_EQ(Swipe::Read(in, 1).direction, SwipeDirection::None);
}

}  // namespace
}  // namespace cid::test
