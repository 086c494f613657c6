/*
 * Drives an InputModule through a World, one step at a time, and checks the touches, axes and keys
 * that can be read after each step. Events go into the module's feed before the step and show in
 * the input after it. Several moves of one finger in a frame merge into a single change, while a
 * press and a release are spread over two frames so that neither is lost. What is reported only
 * for one frame, such as an ended touch or an axis value, is gone after the next step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/World.h"
#include "platform/input/InputModule.h"

namespace cid::test {
namespace {

class InputTouch : public testing::Test {
protected:
    InputTouch() {
        world.AddModule(std::make_unique<InputModule>());
        // The world owns the module; this plain pointer is for the tests' use and is valid as long
        // as world is.
        module = world.module<InputModule>();
    }
    // Without a feed the frame passes with no events. The feed has to run before Step for its
    // events to count in that frame. The reference returned is to the same input each time, so one
    // kept from an earlier call shows the newest frame.
    const Input& Frame(const std::function<void(InputFeed&)>& feed = {}) {
        if (feed) feed(module->feed());
        world.Step(1.0 / 60.0);
        return module->input();
    }

    World world;
    InputModule* module = nullptr;
};

TEST_F(InputTouch, PhasesOverFrames) {
    struct Step {
        std::function<void(InputFeed&)> feed;
        int count;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // One row for each frame, each building on the one before. A move to the place where the
    // finger already is reads as Stationary, and the release at (18, 15) still reports the last
    // movement of (0, 2).
    const Step steps[] = {
        {[](InputFeed& f) { f.TouchDown(7, {10, 10}); }, 1, TouchPhase::Began, {10, 10}, {0, 0}},
        {{}, 1, TouchPhase::Stationary, {10, 10}, {0, 0}},
        {[](InputFeed& f) { f.TouchMove(7, {15, 10}); }, 1, TouchPhase::Moved, {15, 10}, {5, 0}},
        {[](InputFeed& f) {
             // The delta is measured from the last frame's position, not from the event before:
             // (18, 13) less (15, 10) is (3, 3).
             f.TouchMove(7, {16, 10});
             f.TouchMove(7, {18, 13});
         },
         1, TouchPhase::Moved, {18, 13}, {3, 3}},
        {[](InputFeed& f) { f.TouchMove(7, {18, 13}); }, 1, TouchPhase::Stationary, {18, 13}, {0, 0}},
        {[](InputFeed& f) { f.TouchUp(7, {18, 15}); }, 1, TouchPhase::Ended, {18, 15}, {0, 2}},
        {{}, 0, TouchPhase::Canceled, {0, 0}, {0, 0}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        const Input& in = Frame(s.feed);
        ++frame;
        ASSERT_EQ(in.touchCount(), s.count) << "frame " << frame;
        // In the last row there is no touch left, and index 0 reads as an empty touch: Canceled,
        // with position and delta at zero.
        const Touch& t = in.GetTouch(0);
        EXPECT_EQ(t.phase, s.phase) << "frame " << frame;
        EXPECT_EQ(t.position, s.position) << "frame " << frame;
        EXPECT_EQ(t.deltaPosition, s.delta) << "frame " << frame;
        // An absent touch has no finger to compare; its id reads as -1.
        if (s.count) {
            EXPECT_EQ(t.fingerId, 7);
        }
    }
}

TEST_F(InputTouch, PressAndReleaseInOneFrameAreBothSeen) {
    // The release is held back by a frame. Code that looks for Began would otherwise miss a tap
    // shorter than one frame.
    EXPECT_EQ(Frame([](InputFeed& f) {
                  f.TouchDown(0, {5, 5});
                  f.TouchUp(0, {5, 5});
              }).GetTouch(0).phase,
              TouchPhase::Began);
    EXPECT_EQ(Frame().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().touchCount(), 0);

    // A new press of a finger whose touch is just ending waits for the next frame.
    Frame([](InputFeed& f) { f.TouchDown(1, {1, 1}); });
    const Input& ending = Frame([](InputFeed& f) {
        f.TouchUp(1, {1, 1});
        f.TouchDown(1, {9, 9});
    });
    // Checked before the next call to Frame, which would change what ending refers to.
    EXPECT_EQ(ending.GetTouch(0).phase, TouchPhase::Ended);
    const Input& again = Frame();
    ASSERT_EQ(again.touchCount(), 1);
    EXPECT_EQ(again.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(again.GetTouch(0).position, glm::vec2(9, 9));
}

TEST_F(InputTouch, CanceledTouchesAndStrayEvents) {
    Frame([](InputFeed& f) {
        f.TouchDown(0, {1, 1});
        f.TouchDown(1, {2, 2});
        f.TouchMove(5, {3, 3});  // never pressed
        f.TouchUp(6, {3, 3});
    });
    const Input& in = Frame([](InputFeed& f) { f.TouchCancel(0); });
    // Two, not four: the move and the release of fingers that were never pressed added no touch.
    ASSERT_EQ(in.touchCount(), 2);
    // A cancelled touch stays in the list for one frame, so that its end can be seen, and then
    // leaves only finger 1.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(5).fingerId, -1) << "out of range reads as no touch";
    EXPECT_EQ(Frame().touchCount(), 1);
}

TEST_F(InputTouch, AxesHoldForOneFrameAndFollowTheFirstTouch) {
    const Input& in = Frame([](InputFeed& f) {
        f.SetAxis("Mouse ScrollWheel", 0.25f);
        f.TouchDown(0, {100, 100});
    });
    EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.25f);
    Frame([](InputFeed& f) { f.TouchMove(0, {130, 90}); });
    // The touch moved by (30, -10) and the axes read a tenth of that, 3 and -1.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
    Frame([](InputFeed& f) {
        f.TouchMove(0, {140, 90});
        f.SetAxis("Mouse X", -2);
    });
    // The move by 10 alone would have given 1.
    EXPECT_EQ(in.GetAxis("Mouse X"), -2.0f) << "a value set by the backend wins over the touch";
    Frame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTouch, KeysGoDownStayHeldAndComeUp) {
    // GetKeyDown is true only in the frame of the press, while GetKey stays true without further
    // events until the key comes up. In the frame of the release GetKey is already false.
    const Input& in = Frame([](InputFeed& f) { f.KeyDown("space"); });
    EXPECT_TRUE(in.GetKeyDown("space"));
    EXPECT_TRUE(in.GetKey("space"));
    Frame();
    EXPECT_FALSE(in.GetKeyDown("space"));
    EXPECT_TRUE(in.GetKey("space"));
    Frame([](InputFeed& f) { f.KeyUp("space"); });
    EXPECT_TRUE(in.GetKeyUp("space"));
    EXPECT_FALSE(in.GetKey("space"));
}

}  // namespace
}  // namespace cid::test
