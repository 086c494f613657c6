/*
 * Steps a World by fixed amounts and checks what an Animator does with small controllers built in
 * code: which state it is in, how far its clip has run and which events it has called. The events
 * arrive at a recording behaviour on the same object, and the fixture hands back what was heard
 * after each batch of frames. Many expectations rest on clip time adding up over the whole test,
 * so changing a frame count or step length shifts every later one.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// Receives animation events by name.
class StepSounds : public Behaviour {
public:
    std::vector<std::string> heard;
    // Runs inside the event call, which lets a test change the animator while it is still working
    // through a frame's events.
    std::function<void()> onStep;

    void FootStep() {
        heard.push_back("FootStep");
        if (onStep) onStep();
    }
    void Say(const std::string& text) { heard.push_back("Say " + text); }
    void Count(int n) { heard.push_back("Count " + std::to_string(n)); }

    // Events find their receiver by these registered names. The method's parameter decides which
    // part of the event it gets: `Say` takes the string, `Count` the integer and `FootStep`
    // neither.
    static void DeclareFields(FieldSet<StepSounds>& f) {
        f.Method("FootStep", &StepSounds::FootStep).Method("Say", &StepSounds::Say).Method("Count", &StepSounds::Count);
    }
};

AnimatorState State(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip.length = length;
    s.clip.loop = loop;
    s.clip.events = std::move(events);
    return s;
}

AnimationEvent Event(float time, std::string function, std::string text = {}, int n = 0) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    e.stringParameter = std::move(text);
    e.intParameter = n;
    return e;
}

class AnimatorTest : public testing::Test {
protected:
    // Declared first because the two references below are initialised from it, in declaration
    // order.
    World world;
    GameObject& npc = world.CreateObject("NPC");
    StepSounds& sounds = npc.AddComponent<StepSounds>();

    Animator& Make(AnimatorController controller) {
        // Built inactive so the controller is in place before the animator wakes.
        npc.SetActive(false);
        auto& a = npc.AddComponent<Animator>();
        a.controller = std::move(controller);
        npc.SetActive(true);
        return a;
    }
    // Empties the record as it returns it, so each call reports only the events of its own frames.
    std::vector<std::string> Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Step(dt);
        return std::exchange(sounds.heard, {});
    }
};

TEST_F(AnimatorTest, ParametersReadBackWithTheirTypes) {
    AnimatorController c;
    AnimatorParameter speed;
    speed.name = "Speed_f";
    speed.defaultFloat = 0.5f;
    c.parameters.push_back(speed);
    Animator& a = Make(c);

    EXPECT_FLOAT_EQ(a.GetFloat("Speed_f"), 0.5f);
    a.SetFloat("Speed_f", 0.2f);
    // The controller declares only `Speed_f`; the reads below show that setting an undeclared name
    // keeps the value under the setter's type.
    a.SetBool("Static_b", true);
    a.SetInteger("Animation_int", 7);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed_f"), 0.2f);
    EXPECT_TRUE(a.GetBool("Static_b"));
    EXPECT_EQ(a.GetInteger("Animation_int"), 7);
    // Unknown names read as nothing; a write of another type is refused.
    EXPECT_FALSE(a.HasParameter("Run_b"));
    EXPECT_FALSE(a.GetBool("Run_b"));
    // Asking for a float parameter as an integer gives 0 and does not convert it.
    EXPECT_EQ(a.GetInteger("Speed_f"), 0);
    a.SetInteger("Speed_f", 3);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed_f"), 0.2f);
    EXPECT_TRUE(Log::Contains("parameter \"Speed_f\" has another type"));
}

TEST_F(AnimatorTest, EventsFireOncePerCrossing) {
    // A one-second clip with a step at 0.25 s and at 0.75 s; frames of 0.1 s.
    AnimatorController c;
    // Listed with the later event first, so the expected left-then-right order has to come from
    // the event times and not from their place in the list.
    c.states.push_back(State("Walk", 1.0f, false, {Event(0.75f, "Say", "right"), Event(0.25f, "Say", "left")}));
    Animator& a = Make(c);
    EXPECT_EQ(a.currentState(), "Walk");
    struct Row {
        int frames;
        std::vector<std::string> heard;
    };
    const std::vector<Row> rows = {
        {2, {}},                // 0.2 s
        {1, {"Say left"}},      // 0.3 s
        {4, {}},                // 0.7 s
        {1, {"Say right"}},     // 0.8 s
        {10, {}},               // stopped at the end
    };
    // Time carries over from row to row. The last row would take the clip to 1.8 s, but without
    // looping it stops at its length of 1 s, hence the normalized time of exactly 1.
    for (const Row& r : rows) EXPECT_EQ(Frames(r.frames), r.heard);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingClipsFireEveryLoopEvenInALongFrame) {
    AnimatorController c;
    // One event sits on each end of the loop, where an off-by-one in the crossing test would drop
    // an event or fire it twice.
    c.states.push_back(State("Walk", 0.5f, true, {Event(0.0f, "FootStep"), Event(0.5f, "Count", "", 2)}));
    Animator& a = Make(c);
    // Frames of 1/8 s, so that times land exactly on the loop's ends.
    using Heard = std::vector<std::string>;
    // A frame covers its starting time but not its ending time. The event at 0 therefore fires in
    // the first frame, while the one at 0.5 waits for the frame that begins there.
    EXPECT_EQ(Frames(1, 0.125), Heard{"FootStep"});            // 0 .. 0.125
    EXPECT_EQ(Frames(3, 0.125), Heard{});                      // .. 0.5, the end not crossed yet
    EXPECT_EQ(Frames(1, 0.125), (Heard{"Count 2", "FootStep"}));  // the end, then the next loop's start
    // One frame of a second spans the loop ends at 1.0 and 1.5.
    EXPECT_EQ(Frames(1, 1.0), (Heard{"Count 2", "FootStep", "Count 2", "FootStep"}));
    // The clip has run 5 x 0.125 + 1 = 1.625 s, which is 3.25 lengths of 0.5 s: normalized time
    // counts the finished loops as well as the fraction.
    EXPECT_NEAR(a.normalizedTime(), 3.25f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleDriveTheClip) {
    AnimatorController c;
    c.states.push_back(State("Walk", 1.0f, true, {Event(0.5f, "FootStep")}));
    Animator& a = Make(c);
    // Each 0.1 s frame now moves the clip 0.2 s: two frames reach 0.4, and the third reaches 0.6
    // and crosses the event at 0.5.
    a.speed = 2;
    EXPECT_EQ(Frames(2), std::vector<std::string>{});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"FootStep"});
    world.time().timeScale = 0;
    EXPECT_EQ(Frames(10), std::vector<std::string>{});
    EXPECT_NEAR(a.normalizedTime(), 0.6f, 1e-4f);
    // A disabled animator stands still.
    world.time().timeScale = 1;
    a.SetEnabled(false);
    Frames(3);
    EXPECT_NEAR(a.normalizedTime(), 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndConsumeTriggers) {
    AnimatorController c;
    // `Jump` lasts exactly three steps of 0.125 s, so it holds for rows 2 to 4 and gives way in
    // row 5. These lengths are exact in binary, so no rounding moves the end to another frame.
    c.states = {State("Idle", 1, true), State("Walk", 1, true), State("Jump", 0.375f, false), State("Dead", 1, false)};
    auto transition = [](std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                         bool exitTime = false) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.hasExitTime = exitTime;
        return t;
    };
    using M = AnimatorConditionMode;
    // An empty `from` applies in any state, which is how `Dead` is reached from `Idle` in row 8.
    // The last transition has no conditions and waits only for the clip's end.
    c.transitions = {
        transition("", "Dead", {{"Death_b", M::If, 0}}),
        transition("Idle", "Walk", {{"Speed_f", M::Greater, 0.1f}}),
        transition("Walk", "Idle", {{"Speed_f", M::Less, 0.1f}}),
        transition("Walk", "Jump", {{"Jump", M::If, 0}}),
        transition("Jump", "Walk", {}, true),
    };
    c.defaultState = "Idle";
    Animator& a = Make(c);
    a.SetFloat("Speed_f", 0);
    a.SetBool("Death_b", false);

    struct Row {
        std::function<void()> set;
        const char* state;
    };
    const std::vector<Row> rows = {
        {[] {}, "Idle"},
        {[&] { a.SetFloat("Speed_f", 0.5f); }, "Walk"},
        {[&] { a.SetTrigger("Jump"); }, "Jump"},
        {[] {}, "Jump"},
        {[] {}, "Jump"},  // reached the end this frame
        {[] {}, "Walk"},  // the exit-time transition
        {[] {}, "Walk"},  // the trigger was used up
        {[&] { a.SetFloat("Speed_f", 0); }, "Idle"},
        {[&] { a.SetBool("Death_b", true); }, "Dead"},
        {[] {}, "Dead"},  // an any-state transition does not restart its own state
    };
    // The rows are one continuous run: each sets its parameters, takes one step and starts from
    // the state the row before left.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].set();
        world.Step(0.125);
        EXPECT_EQ(a.currentState(), rows[i].state) << "row " << i;
    }
    // Taking the transition cleared the trigger, which otherwise would send `Walk` back to `Jump`
    // in row 6.
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_GT(a.normalizedTime(), 0.1f);
}

TEST_F(AnimatorTest, PlayAndEventsThatChangeTheState) {
    AnimatorController c;
    c.states = {State("Walk", 1, true, {Event(0.1f, "FootStep"), Event(0.15f, "Say", "late")}),
                State("Wave", 1, false, {Event(0.5f, "Say", "hello")})};
    Animator& a = Make(c);
    // An event that switches state stops the rest of the frame's events of the old one.
    sounds.onStep = [&] { a.Play("Wave"); };
    // Both of `Walk`'s events lie within these 0.2 s, so "late" would be heard too if the old
    // state's events went on after the switch.
    EXPECT_EQ(Frames(2), std::vector<std::string>{"FootStep"});
    EXPECT_EQ(a.currentState(), "Wave");
    sounds.onStep = nullptr;
    // Playing the current state again moves it to the given offset. From 0.45, one frame of 0.1 s
    // on this one-second clip passes the event at 0.5.
    a.Play("Wave", 0.45f);
    EXPECT_EQ(Frames(1), std::vector<std::string>{"Say hello"});
    // An unknown name leaves the current state alone and only logs.
    a.Play("Nowhere");
    EXPECT_EQ(a.currentState(), "Wave");
    EXPECT_TRUE(Log::Contains("no state named \"Nowhere\""));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
    AnimatorController c;
    // The time falls inside the single 0.1 s frame run below, and no behaviour on the object
    // registers a method called "Missing".
    c.states.push_back(State("Walk", 1, true, {Event(0.05f, "Missing")}));
    Make(c);
    Frames(1);
    EXPECT_TRUE(Log::Contains("animation event \"Missing\" on NPC has no receiver"));
}

}  // namespace
}  // namespace cid
