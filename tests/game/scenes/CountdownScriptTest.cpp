/*
 * Drives the countdown through UIManager frame by frame and checks its text, its time-out event
 * and its spoken lines, then checks how PauseGame sets the time scale. CountdownWorld builds a
 * small scene with the countdown hidden on a canvas, keeps pointers to the parts, and lets a test
 * start the count by hand or from a first-frame hook. TimesUpEvent belongs to the CountdownScript
 * class, so the small listener components subscribe to it without knowing the instance, and their
 * counters show how often it was raised. The frame counts below rest on a step of 1/60 second.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/scenes/CountdownScript.h"
#include "game/scenes/PauseGame.h"
#include "game/scenes/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// CountdownStarter must stay the last component here: CountdownWorld appends a "seconds" line that
// becomes a field of whatever component ends the text.
constexpr const char* kMinigameCanvas = R"(scene: Minigame
objects:
  - name: Main Canvas
    components:
      - type: Canvas
      - type: RectTransform
      - type: UIManager
        countdown: Countdown
        loadingScreen: Loading
    children:
      - name: Countdown
        active: false
        components:
          - type: RectTransform
          - type: Text
          - type: CountdownScript
            countdownText: Countdown
      - name: Loading
        components:
          - type: RectTransform
  - name: Listener
    components:
      - type: TimesUpListener
  - name: Starter
    components:
      - type: CountdownStarter
)";

// Counts the time-outs; optionally hides "Countdown" as a minigame manager does.
class TimesUpListener : public Behaviour {
public:
    int calls = 0;
    bool hideCountdown = false;
    // The event is shared by the whole class and outlasts a scene, so the subscription made here
    // has to be taken back in OnDestroy.
    void OnEnable() override { CountdownScript::TimesUpEvent.Subscribe<&TimesUpListener::TimesUp>(*this); }
    void OnDestroy() override { CountdownScript::TimesUpEvent.Unsubscribe<&TimesUpListener::TimesUp>(*this); }
    void TimesUp() {
        ++calls;
        // Hiding the display from inside the raise switches it off while the countdown is still
        // busy telling its subscribers.
        if (hideCountdown)
            if (GameObject* c = world().Find("Countdown")) c->SetActive(false);
    }
};
CID_REGISTER_COMPONENT(TimesUpListener);

// Starts the countdown on its first frame when given a time, as a minigame manager does.
class CountdownStarter : public Behaviour {
public:
    // A negative value means no automatic start, while 0 is a real start time.
    float seconds = -1;
    void Start() override {
        if (seconds >= 0) world().Find("Main Canvas")->GetComponent<UIManager>()->StartCountdown(seconds);
    }
    static void DeclareFields(FieldSet<CountdownStarter>& f) { f.Add("seconds", &CountdownStarter::seconds); }
};
CID_REGISTER_COMPONENT(CountdownStarter);

// Unsubscribes itself and another listener while being told.
class LeavingListener : public Behaviour {
public:
    // A handle rather than a plain pointer, so TimesUp can ask whether the other listener is still
    // there before using it.
    Handle<TimesUpListener> other;
    int calls = 0;
    void TimesUp() {
        ++calls;
        CountdownScript::TimesUpEvent.Unsubscribe<&LeavingListener::TimesUp>(*this);
        if (TimesUpListener* o = other.get()) CountdownScript::TimesUpEvent.Unsubscribe<&TimesUpListener::TimesUp>(*o);
    }
};

class CountdownWorld : public GameHarness {
public:
    // With the default of -1 the starter stays idle and the test calls StartCountdown itself.
    explicit CountdownWorld(float startSeconds = -1) {
        std::string source = kMinigameCanvas;
        source += "        seconds: " + std::to_string(startSeconds) + "\n";
        EXPECT_TRUE(Build(source));
        ui = Get<UIManager>("Main Canvas");
        listener = Get<TimesUpListener>("Listener");
        // Taken from UIManager's own reference because the countdown begins inactive, and a lookup
        // by name passes over inactive objects.
        display = ui->countdown.get();
        text = display->GetComponent<Text>();
    }
    UIManager* ui = nullptr;
    TimesUpListener* listener = nullptr;
    GameObject* display = nullptr;
    Text* text = nullptr;
};

TEST(CountdownScript, FormatsMinutesAndSeconds) {
    // Fractions are cut off, not rounded: 179.99 becomes 179 seconds, which is 2 * 60 + 59. The
    // display tops out at 99:59, or 5999 seconds, and negative times show as zero.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{180, "03:00"}, {179.99f, "02:59"}, {65.7f, "01:05"}, {9.2f, "00:09"}, {0, "00:00"},
                 {599.9f, "09:59"}, {600, "10:00"}, {5999, "99:59"}, {1e9f, "99:59"}, {-3, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(CountdownScript::Format(c.seconds), c.shown) << c.seconds;
}

TEST(CountdownScript, StartTimesThatCannotBeCountedAreClamped) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // NaN compares false with every number, so a plain pair of range checks would let it through;
    // it has to come out as 0.
    EXPECT_EQ(CountdownScript::ClampTime(std::nanf("")), 0.0f);
    EXPECT_EQ(CountdownScript::ClampTime(kInf), CountdownScript::kMaxSeconds);
    EXPECT_EQ(CountdownScript::ClampTime(-kInf), 0.0f);
    EXPECT_EQ(CountdownScript::ClampTime(-1), 0.0f);
    EXPECT_EQ(CountdownScript::ClampTime(42.5f), 42.5f);

    CountdownWorld w;
    w.Frames();
    w.ui->StartCountdown(std::nanf(""));  // no time at all: time's up at once
    EXPECT_EQ(w.text->text, "00:00");
    w.Frames(2);
    EXPECT_EQ(w.listener->calls, 1);
}

TEST(CountdownScript, ShowsTheStartAtOnceThenCountsDownOnGameTime) {
    CountdownWorld w(180);
    w.Frames();  // started by a first-frame hook: the count begins in the next frame
    EXPECT_FALSE(w.world().Find("Loading"));  // hidden on the canvas's first frame
    EXPECT_TRUE(w.display->activeSelf());
    EXPECT_EQ(w.text->text, "03:00");
    w.Frames();
    EXPECT_EQ(w.text->text, "02:59");
    // Together with the frame before, this makes sixty steps, about one second, so the count is
    // near 179. Two more steps bring it to about 178.97, which is cut to 02:58.
    w.Frames(59);
    EXPECT_EQ(w.text->text, "02:59");
    w.Frames(2);
    EXPECT_EQ(w.text->text, "02:58");
    // Paused: the count holds.
    GameObject& pause = w.world().CreateObject("Pause");
    pause.AddComponent<PauseGame>();
    EXPECT_EQ(w.world().time().timeScale, 0.0f);
    const float held = w.display->GetComponent<CountdownScript>()->countdownTime;
    // Ten seconds' worth of frames; with the time scale at 0 each step takes nothing off, so the
    // held value can be compared exactly.
    w.Frames(600);
    EXPECT_EQ(w.display->GetComponent<CountdownScript>()->countdownTime, held);
    pause.SetActive(false);
    EXPECT_EQ(w.world().time().timeScale, 1.0f);
    EXPECT_EQ(w.listener->calls, 0);
}

TEST(CountdownScript, TellsOnceThenHidesFiveSecondsLater) {
    CountdownWorld w;
    w.Frames();
    w.ui->StartCountdown(1);
    w.Frames(60);
    EXPECT_EQ(w.listener->calls, 0);
    w.Frames(2);
    EXPECT_EQ(w.listener->calls, 1);
    EXPECT_EQ(w.text->text, "00:00");
    // This reaches frame 352 after the start. The time-out came on frame 61 or 62 and the five
    // seconds last 300 frames, so the display is still up here and gone by frame 364.
    w.Frames(290);
    EXPECT_EQ(w.listener->calls, 1);
    EXPECT_TRUE(w.display->activeSelf());
    w.Frames(12);
    EXPECT_FALSE(w.display->activeSelf());
    // Shown again, it counts anew from the time it is given.
    w.ui->StartCountdown(0.5f);
    // Half a second is left to run, yet the cut fraction already shows as zero, so the text alone
    // does not tell that time is up.
    EXPECT_EQ(w.text->text, "00:00");
    w.Frames(40);
    EXPECT_EQ(w.listener->calls, 2);
}

TEST(CountdownScript, StoppedBeforeTheEndTellsNobody) {
    CountdownWorld w;
    w.Frames();
    w.ui->StartCountdown(1);
    w.Frames(30);
    w.ui->StopCountdown();
    EXPECT_FALSE(w.display->activeSelf());
    // Two more seconds go well past the moment the one-second count would have ended.
    w.Frames(120);
    EXPECT_EQ(w.listener->calls, 0);
}

TEST(CountdownScript, ASubscriberHidingTheCountdownEndsItsRoutine) {
    CountdownWorld w;
    w.listener->hideCountdown = true;
    w.Frames();
    w.ui->StartCountdown(0.1f);
    w.Frames(10);
    EXPECT_EQ(w.listener->calls, 1);
    EXPECT_FALSE(w.display->activeSelf());
    // Longer than the five-second wait before hiding, so a routine that had survived the hiding
    // would have time to show itself.
    w.Frames(400);
    EXPECT_EQ(w.listener->calls, 1);
}

TEST(CountdownScript, SubscribersLeavingDuringTheRaiseDoNotDisturbIt) {
    CountdownWorld w;
    GameObject& o = w.world().CreateObject("Leaver");
    auto& leaver = o.AddComponent<LeavingListener>();
    leaver.other = Handle<TimesUpListener>(w.listener);
    // The leaver comes before the listener it removes: the raise still tells both.
    CountdownScript::TimesUpEvent.Clear();
    // With the event cleared first, these two calls alone decide the order in which the listeners
    // are told.
    CountdownScript::TimesUpEvent.Subscribe<&LeavingListener::TimesUp>(leaver);
    CountdownScript::TimesUpEvent.Subscribe<&TimesUpListener::TimesUp>(*w.listener);
    w.Frames();
    w.ui->StartCountdown(0.1f);
    w.Frames(10);
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(w.listener->calls, 1);
    EXPECT_EQ(CountdownScript::TimesUpEvent.subscriberCount(), 0u);
}

TEST(PauseGame, ForcesTheTimeScaleWhileShown) {
    GameHarness game;
    World& world = game.world();
    world.time().timeScale = 0.5f;
    GameObject& panel = world.CreateObject("Pause");
    panel.AddComponent<PauseGame>();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    panel.SetActive(false);
    EXPECT_EQ(world.time().timeScale, 1.0f);  // not the 0.5 it was
    // Showing the panel a second time stops time again, so the effect follows activation and not
    // only creation.
    panel.SetActive(true);
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

TEST(CountdownScript, ReadsHowLongThePlayLastsAndTheLastTenSeconds) {
    CountdownWorld w(12);
    w.Frames(2);
    const auto spoken = [] {
        std::vector<std::string> out;
        for (const auto& s : Audio::headless()->spoken()) out.push_back(s.text);
        return out;
    };
    EXPECT_EQ(spoken(), (std::vector<std::string>{"Você tem 12 segundos."}));
    // Twelve seconds less three is about nine, so the count has crossed ten once; the size check
    // shows that the line is not repeated on later frames.
    w.Seconds(3);
    EXPECT_EQ(spoken().back(), "Faltam dez segundos!");
    EXPECT_EQ(spoken().size(), 2u);
}

}  // namespace
}  // namespace cid::test
